#include "ComparisonChart.h"

#include <iterator>

#include "Fonts.h"

namespace talvira {

namespace {

// Distinct on white and in grey print.
const QColor kMethodColors[] = {
    QColor(220, 0, 0),   QColor(0, 128, 0),   QColor(0, 0, 230),   QColor(200, 0, 200),
    QColor(0, 150, 160), QColor(240, 140, 0), QColor(120, 70, 20), QColor(0, 0, 0),
};

}  // namespace

ComparisonChart::ComparisonChart(const QString& accessibleName, const QString& valueTitle,
                                 QWidget* parent)
    : QCustomPlot(parent) {
  setAccessibleName(accessibleName);
  setMinimumSize(300, 260);
  setNotAntialiasedElements(QCP::aeAll);
  setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  xAxis->setLabel(tr("Итерация"));
  xAxis->setLabelColor(Qt::blue);
  xAxis->setLabelFont(Fonts::Arial(11, false, true));
  yAxis->setLabel(valueTitle);
  yAxis->setLabelColor(Qt::blue);
  yAxis->setLabelFont(Fonts::Arial(11, false, true));
  for (QCPAxis* axis : {xAxis, yAxis}) {
    axis->setTickLabelFont(Fonts::Arial(11));
    axis->grid()->setPen(QPen(QColor(225, 225, 225)));
  }
  yAxis->setNumberFormat(QStringLiteral("gb"));
  xAxis2->setVisible(true);
  xAxis2->setTicks(false);
  xAxis2->setTickLabels(false);
  yAxis2->setVisible(true);
  yAxis2->setTicks(false);
  yAxis2->setTickLabels(false);

  // The legend in rows of two above the plotting area.
  legend->setVisible(true);
  legend->setFont(Fonts::TimesCyr(12));
  legend->setIconSize(22, 11);
  legend->setWrap(2);
  legend->setFillOrder(QCPLegend::foColumnsFirst);
  legend->setBorderPen(QPen(QColor(192, 192, 192)));
  axisRect()->insetLayout()->take(legend);
  plotLayout()->insertRow(0);
  plotLayout()->addElement(0, 0, legend);
  plotLayout()->setRowStretchFactor(0, 0.001);
  legend->setMargins(QMargins(7, 3, 7, 3));
}

QColor ComparisonChart::MethodColor(int method) {
  // A method beyond the designed eight takes the colour of an earlier one.
  return kMethodColors[static_cast<std::size_t>(method) % std::size(kMethodColors)];
}

QCPGraph* ComparisonChart::AddSeries(const QString& title, int method, bool inRange) {
  QCPGraph* series = addGraph();
  if (!inRange) {
    outOfRange_.append(series);
  }
  series->setName(title);
  series->setPen(QPen(MethodColor(method), method == 0 ? 2 : 1));
  series->setLineStyle(QCPGraph::lsLine);
  series->setScatterStyle(QCPScatterStyle::ssNone);
  series->setAdaptiveSampling(true);
  FitLegend();
  return series;
}

void ComparisonChart::SetLegendOrder(const QList<QCPGraph*>& series) {
  legend->clearItems();
  for (QCPGraph* one : series) {
    one->addToLegend();
  }
  FitLegend();
}

void ComparisonChart::ClearSeries() {
  clearGraphs();
  outOfRange_.clear();
  replot(rpQueuedReplot);
}

void ComparisonChart::SetLogarithmic(bool logarithmic) {
  if (logarithmic) {
    yAxis->setScaleType(QCPAxis::stLogarithmic);
    yAxis->setTicker(QSharedPointer<QCPAxisTickerLog>(new QCPAxisTickerLog));
  } else {
    yAxis->setScaleType(QCPAxis::stLinear);
    yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
  }
  ShowAll();
}

bool ComparisonChart::Logarithmic() const {
  return yAxis->scaleType() == QCPAxis::stLogarithmic;
}

void ComparisonChart::ShowAll() {
  // On a logarithmic axis only positive values count for the range.
  const QCP::SignDomain domain = Logarithmic() ? QCP::sdPositive : QCP::sdBoth;
  bool anyKey = false;
  bool anyValue = false;
  QCPRange keys;
  QCPRange values;
  for (int i = 0; i < graphCount(); ++i) {
    QCPGraph* series = graph(i);
    bool found = false;
    const QCPRange seriesKeys = series->getKeyRange(found, QCP::sdBoth);
    if (found) {
      keys = anyKey
                 ? QCPRange(qMin(keys.lower, seriesKeys.lower), qMax(keys.upper, seriesKeys.upper))
                 : seriesKeys;
      anyKey = true;
    }
    if (outOfRange_.contains(series)) {
      continue;
    }
    const QCPRange seriesValues = series->getValueRange(found, domain);
    // Values beyond what an axis can show (a run just before its overflow) are left out.
    if (found && QCPRange::validRange(seriesValues)) {
      values = anyValue ? QCPRange(qMin(values.lower, seriesValues.lower),
                                   qMax(values.upper, seriesValues.upper))
                        : seriesValues;
      anyValue = true;
    }
  }
  if (anyKey) {
    xAxis->setRange(keys.lower, keys.upper > keys.lower ? keys.upper : keys.lower + 1);
  }
  if (anyValue) {
    if (values.upper <= values.lower) {
      values = Logarithmic() ? QCPRange(values.lower / 10, values.upper * 10)
                             : QCPRange(values.lower - 1, values.upper + 1);
    }
    yAxis->setRange(values);
  }
  replot(rpQueuedReplot);
}

void ComparisonChart::FitLegend() {
  int widest = 0;
  for (int i = 0; i < graphCount(); ++i) {
    if (const QCPLayoutElement* item = legend->itemWithPlottable(graph(i))) {
      widest = qMax(widest, item->minimumOuterSizeHint().width());
    }
  }
  const int columns = 2 * widest + 30 < width() ? 2 : 1;
  if (legend->wrap() != columns) {
    legend->setWrap(columns);
    legend->setFillOrder(QCPLegend::foColumnsFirst, true);  // lays the entries out again
    replot(rpQueuedReplot);
  }
}

void ComparisonChart::resizeEvent(QResizeEvent* event) {
  FitLegend();
  QCustomPlot::resizeEvent(event);
}

void ComparisonChart::mouseDoubleClickEvent(QMouseEvent* event) {
  QCustomPlot::mouseDoubleClickEvent(event);
  ShowAll();
}

}  // namespace talvira

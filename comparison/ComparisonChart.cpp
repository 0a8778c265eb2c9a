/*
 * Draws one line per estimation method on a QCustomPlot, with the legend moved into a row above
 * the axis rectangle. order_ maps legend positions to graphs for hiding, showing and click
 * detection. outOfRange_ holds graphs kept out of the value range. ShowAll fits both axes to the
 * data, and FitLegend picks one or two legend columns and raises the minimum height to match. The
 * mouse handlers add right-drag scrolling, legend clicks reported through LegendEntryClicked, and
 * a reset of the view on an up-left drag or a double click. ClearSeries empties both lists along
 * with the graphs.
 */
#include "ComparisonChart.h"

#include <iterator>

#include "Fonts.h"

namespace talvira {

namespace {

// Tableau 10 (Tableau's default palette since 2016): ten hues of similar
// weight, chosen to stay distinct for the common colour-vision deficiencies.
const QColor kMethodColors[] = {
    QColor(0x4E, 0x79, 0xA7), QColor(0xF2, 0x8E, 0x2B), QColor(0xE1, 0x57, 0x59),
    QColor(0x76, 0xB7, 0xB2), QColor(0x59, 0xA1, 0x4F), QColor(0xED, 0xC9, 0x48),
    QColor(0xB0, 0x7A, 0xA1), QColor(0xFF, 0x9D, 0xA7), QColor(0x9C, 0x75, 0x5F),
    QColor(0xBA, 0xB0, 0xAC),
};

// Moves an axis by `pixels` on the screen; on a logarithmic axis too.
void ScrollAxis(QCPAxis* axis, double pixels) {
  // Converts both ends to pixels, shifts them and converts back, so a logarithmic axis moves by
  // the same screen distance. On both axes the content follows the cursor.
  const QCPRange range = axis->range();
  axis->setRange(axis->pixelToCoord(axis->coordToPixel(range.lower) - pixels),
                 axis->pixelToCoord(axis->coordToPixel(range.upper) - pixels));
}

}  // namespace

ComparisonChart::ComparisonChart(const QString& accessibleName, const QString& valueTitle,
                                 QWidget* parent)
    : QCustomPlot(parent) {
  setAccessibleName(accessibleName);
  setMinimumSize(300, kMinimumHeight);  // and the legend's height, see FitLegend
  // Draws every element without antialiasing.
  setNotAntialiasedElements(QCP::aeAll);
  // Wheel zoom is the only built-in interaction, and the left drag draws a zoom rectangle.
  // Dragging the range is not enabled, because the right-button handlers scroll instead.
  setInteractions(QCP::iRangeZoom);
  setSelectionRectMode(QCP::srmZoom);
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
  // "g" is the general number format; "b" typesets powers of ten as superscripts.
  yAxis->setNumberFormat(QStringLiteral("gb"));
  // Top and right axes are shown without ticks or labels, so they only frame the plot.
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
  // The legend must leave the inset layout before it can join the main layout. Its stretch factor
  // of 0.001 keeps its row at its minimum height and gives the rest to the axes.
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
  // Method 0 is drawn 2 pixels wide and every other method 1 pixel.
  series->setPen(QPen(MethodColor(method), method == 0 ? 2 : 1));
  series->setLineStyle(QCPGraph::lsLine);
  series->setScatterStyle(QCPScatterStyle::ssNone);
  series->setAdaptiveSampling(true);
  // Refits after each addition, because the new graph's legend entry can widen the legend.
  FitLegend();
  return series;
}

void ComparisonChart::SetLegendOrder(const QList<QCPGraph*>& series) {
  // Graphs left out of the list also drop out of the legend; indexes in SetSeriesShown,
  // SeriesShown and LegendEntryAt refer to this list.
  order_ = series;
  legend->clearItems();
  for (QCPGraph* one : series) {
    one->addToLegend();
  }
  FitLegend();
}

void ComparisonChart::ClearSeries() {
  // clearGraphs deletes the graphs, so both pointer lists are emptied with them.
  clearGraphs();
  outOfRange_.clear();
  order_.clear();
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
  // Refits the ranges, because a logarithmic axis counts only positive values.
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
    // Keys come from every graph, hidden or out of range, so the x axis always spans the whole
    // run.
    const QCPRange seriesKeys = series->getKeyRange(found, QCP::sdBoth);
    if (found) {
      keys = anyKey
                 ? QCPRange(qMin(keys.lower, seriesKeys.lower), qMax(keys.upper, seriesKeys.upper))
                 : seriesKeys;
      anyKey = true;
    }
    if (outOfRange_.contains(series) || !series->visible()) {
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
    // A single key widens by 1, so keys 5..5 become 5..6.
    xAxis->setRange(keys.lower, keys.upper > keys.lower ? keys.upper : keys.lower + 1);
  }
  if (anyValue) {
    // A flat value range widens by a factor of 10 each way on a log axis (1e-3 becomes
    // 1e-4..1e-2), or by ±1 on a linear one.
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
  // Two columns need 2 * widest + 30 below the width: a widest entry of 150 requires a chart wider
  // than 330 pixels.
  const int columns = 2 * widest + 30 < width() ? 2 : 1;
  if (legend->wrap() != columns) {
    legend->setWrap(columns);
    legend->setFillOrder(QCPLegend::foColumnsFirst, true);  // lays the entries out again
    replot(rpQueuedReplot);
  }
  // The plotting area keeps its height below the legend, the tick labels and
  // the axis title.
  const int axes = QFontMetrics(xAxis->tickLabelFont()).height() +
                   QFontMetrics(xAxis->labelFont()).height() + 40;
  // Minimum height is 300 plus the legend's height plus both font heights plus 40.
  setMinimumHeight(kMinimumHeight + legend->minimumOuterSizeHint().height() + axes);
}

void ComparisonChart::resizeEvent(QResizeEvent* event) {
  // The widget's width is already updated here, so the column choice uses the new size.
  FitLegend();
  QCustomPlot::resizeEvent(event);
}

void ComparisonChart::SetSeriesShown(int index, bool shown) {
  // An index outside the legend order is ignored. A hidden series also stops counting for
  // ShowAll's value range.
  if (index < 0 || index >= order_.size()) {
    return;
  }
  QCPGraph* series = order_[index];
  series->setVisible(shown);
  if (auto* entry = qobject_cast<QCPPlottableLegendItem*>(legend->itemWithPlottable(series))) {
    entry->setTextColor(shown ? Qt::black : Qt::gray);
    QFont font = legend->font();
    font.setStrikeOut(!shown);
    entry->setFont(font);
  }
  replot(rpQueuedReplot);
}

bool ComparisonChart::SeriesShown(int index) const {
  return index >= 0 && index < order_.size() && order_[index]->visible();
}

int ComparisonChart::LegendEntryAt(const QPointF& position) const {
  for (int index = 0; index < order_.size(); ++index) {
    const QCPAbstractLegendItem* entry = legend->itemWithPlottable(order_[index]);
    // Only entries of series in order_ that are actually visible can be hit; the first one
    // containing the point wins.
    if (entry != nullptr && entry->realVisibility() &&
        entry->outerRect().contains(position.toPoint())) {
      return index;
    }
  }
  return -1;
}

void ComparisonChart::mousePressEvent(QMouseEvent* event) {
  // QCustomPlot gives no legend clicks while the left drag zooms: found here.
  pressedEntry_ = event->button() == Qt::LeftButton ? LegendEntryAt(event->position()) : -1;
  // The right press is kept from QCustomPlot, so it starts no selection or zoom of its own.
  if (event->button() == Qt::RightButton) {
    scrolling_ = true;
    scrollFrom_ = event->position();
    event->accept();
    return;
  }
  QCustomPlot::mousePressEvent(event);
}

void ComparisonChart::mouseMoveEvent(QMouseEvent* event) {
  if (scrolling_) {
    const QPointF now = event->position();
    ScrollAxis(xAxis, now.x() - scrollFrom_.x());
    ScrollAxis(yAxis, now.y() - scrollFrom_.y());
    // Each move scrolls by the distance since the previous move, not since the press.
    scrollFrom_ = now;
    replot(rpQueuedReplot);
    event->accept();
    return;
  }
  QCustomPlot::mouseMoveEvent(event);
}

void ComparisonChart::mouseReleaseEvent(QMouseEvent* event) {
  if (scrolling_ && event->button() == Qt::RightButton) {
    scrolling_ = false;
    event->accept();
    return;
  }
  // mMousePressPos is the press position recorded by QCustomPlot.
  const QPointF drag = event->position() - mMousePressPos;
  // A click counts only when the press and the release fall on the same entry. QCustomPlot
  // finishes its release handling before the signal is emitted.
  if (event->button() == Qt::LeftButton && pressedEntry_ >= 0 &&
      LegendEntryAt(event->position()) == pressedEntry_) {
    const int entry = pressedEntry_;
    pressedEntry_ = -1;
    QCustomPlot::mouseReleaseEvent(event);
    Q_EMIT LegendEntryClicked(entry);
    return;
  }
  // A drag of more than 3 pixels up and left shows every point: pressing at (200, 200) and
  // releasing at (190, 195) gives (-10, -5). The selection rectangle is cancelled first, so it
  // does not zoom.
  const bool showAll = event->button() == Qt::LeftButton && drag.x() < -3 && drag.y() < -3;
  if (showAll && selectionRect() != nullptr && selectionRect()->isActive()) {
    selectionRect()->cancel();
  }
  QCustomPlot::mouseReleaseEvent(event);
  if (showAll) {
    ShowAll();
  }
}

void ComparisonChart::mouseDoubleClickEvent(QMouseEvent* event) {
  QCustomPlot::mouseDoubleClickEvent(event);
  ShowAll();
}

}  // namespace talvira

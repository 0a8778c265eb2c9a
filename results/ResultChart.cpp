#include "ResultChart.h"

#include <algorithm>

#include "ChartSeries.h"
#include "Fonts.h"

namespace talvira {

namespace {

constexpr int kChartWidth = 710;
constexpr int kChartHeight = 460;

const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);

QBrush VerticalGradient(const QColor& top, const QColor& bottom) {
  QLinearGradient gradient(0, 0, 0, kChartHeight);
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  return QBrush(gradient);
}

// The font actually used for a named face: vector copies name it, so that
// programs without the face's substitutions lay the text out alike.
QFont Resolved(const QFont& font) {
  QFont resolved = font;
  resolved.setFamily(QFontInfo(font).family());
  return resolved;
}

void StyleAxis(QCPAxis* axis, const QColor& lineColor) {
  axis->setBasePen(QPen(lineColor, 1));
  axis->setTickPen(QPen(lineColor, 1));
  axis->setSubTickPen(QPen(lineColor, 1));
  axis->setTickLabelFont(Resolved(Fonts::Arial(11)));
  axis->setTickLabelColor(Qt::black);
  axis->grid()->setVisible(false);
  axis->grid()->setPen(QPen(QColor(64, 0, 64)));
  axis->grid()->setSubGridVisible(false);
}

// The top and right axes only draw the silver frame around the plotting area.
void StyleFrameAxis(QCPAxis* axis) {
  axis->setVisible(true);
  axis->setBasePen(QPen(kSilver, 1));
  axis->setTicks(false);
  axis->setTickLabels(false);
  axis->grid()->setVisible(false);
}

}  // namespace

ResultChart::ResultChart(Kind kind, QWidget* parent) : QCustomPlot(parent) {
  resize(kChartWidth, kChartHeight);
  setNotAntialiasedElements(QCP::aeAll);
  setInteractions(QCP::iRangeZoom);
  setSelectionRectMode(QCP::srmZoom);
  // The series are drawn over the axes and the frame.
  addLayer(QStringLiteral("series"), layer(QStringLiteral("axes")), limAbove);
  StyleFrameAxis(xAxis2);
  StyleFrameAxis(yAxis2);
  xAxis->setLabel(QStringLiteral("Итерация"));
  xAxis->setLabelColor(Qt::blue);
  xAxis->setLabelFont(Resolved(Fonts::Arial(11, false, true)));
  if (kind == Kind::Transient) {
    ApplyTransientSettings();
  } else {
    ApplyParameterSettings();
  }
}

void ResultChart::ApplyTransientSettings() {
  setBackground(VerticalGradient(Qt::yellow, Qt::white));
  StyleAxis(xAxis, kGrey);
  StyleAxis(yAxis, kGrey);
  // No tick marks, but the labels stay: QCustomPlot drops the labels along
  // with the ticks, so the marks are given no length instead.
  xAxis->setTickLength(0, 0);
  xAxis->setSubTickLength(0, 0);
  yAxis->setLabelFont(Resolved(Fonts::TimesCyr(11, true, true)));
  yAxis->setLabelColor(Qt::blue);
  PlaceLegendOnTop(Fonts::TimesCyr(11, true));
  bevelWidth_ = 0;
}

void ResultChart::ApplyParameterSettings() {
  setBackground(VerticalGradient(Qt::white, Qt::yellow));
  StyleAxis(xAxis, Qt::black);
  StyleAxis(yAxis, Qt::black);
  PlaceLegendOnTop(Fonts::TimesCyr(11));
  bevelWidth_ = 1;
}

void ResultChart::PlaceLegendOnTop(const QFont& font) {
  legend->setVisible(true);
  legend->setFont(Resolved(font));
  legend->setTextColor(Qt::black);
  legend->setIconSize(22, 11);
  legend->setFillOrder(QCPLegend::foColumnsFirst);
  legend->setMargins(QMargins(7, 3, 7, 3));
  legend->setSizeConstraintRect(QCPLayoutElement::scrOuterRect);
  // Out of the plotting area into a row of its own above it, centred between
  // two empty cells; FitLegend keeps the box as wide as its entries.
  axisRect()->insetLayout()->take(legend);
  auto* row = new QCPLayoutGrid;
  plotLayout()->insertRow(0);
  plotLayout()->addElement(0, 0, row);
  plotLayout()->setRowStretchFactor(0, 0.001);
  plotLayout()->setRowSpacing(0);
  plotLayout()->setMargins(QMargins(0, 9, 0, 0));
  row->addElement(0, 0, new QCPLayoutElement(this));
  row->addElement(0, 1, legend);
  row->addElement(0, 2, new QCPLayoutElement(this));
  row->setColumnSpacing(0);
}

void ResultChart::FitLegend() {
  legend->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  legend->setMaximumSize(legend->minimumOuterSizeHint());
}

QCPGraph* ResultChart::AddSeries(const QString& title, const QColor& color, int lineWidth) {
  auto* series = new ChartSeries(xAxis, yAxis);
  series->setLayer(QStringLiteral("series"));
  series->setName(title);
  series->setPen(QPen(color, lineWidth));
  series->setLineStyle(QCPGraph::lsLine);
  series->setScatterStyle(QCPScatterStyle::ssNone);
  series->setAdaptiveSampling(true);
  FitLegend();
  return series;
}

void ResultChart::ClearSeries() {
  for (int i = 0; i < graphCount(); ++i) {
    graph(i)->data()->clear();
  }
  replot(rpQueuedReplot);
}

void ResultChart::ShowOpeningView() {
  bool any = false;
  double first = 0;
  double last = 0;
  for (int i = 0; i < graphCount(); ++i) {
    const QSharedPointer<QCPGraphDataContainer> data = graph(i)->data();
    if (data->isEmpty()) {
      continue;
    }
    const int pageEnd = std::min(data->size(), kPointsPerPage) - 1;
    const double pageFirst = data->at(0)->key;
    const double pageLast = data->at(pageEnd)->key;
    first = any ? std::min(first, pageFirst) : pageFirst;
    last = any ? std::max(last, pageLast) : pageLast;
    any = true;
  }
  if (any) {
    yAxis->rescale();  // every point of every series, not only the first page
    if (last > first) {
      xAxis->setRange(first, last);
    } else {
      xAxis->setRange(first - 1, first + 1);  // a single iteration
    }
  }
  replot(rpQueuedReplot);
}

void ResultChart::draw(QCPPainter* painter) {
  QCustomPlot::draw(painter);
  DrawBevel(*painter);
}

void ResultChart::paintEvent(QPaintEvent* event) {
  QCustomPlot::paintEvent(event);
  if (bevelWidth_ > 0) {
    QPainter painter(this);
    DrawBevel(painter);
  }
}

void ResultChart::DrawBevel(QPainter& painter) const {
  // Lowered: shadow along the top and left edges, highlight along the others.
  for (int i = 0; i < bevelWidth_; ++i) {
    const int right = kChartWidth - 1 - i;
    const int bottom = kChartHeight - 1 - i;
    painter.setPen(QPen(kGrey, 1));
    painter.drawLine(i, i, right, i);
    painter.drawLine(i, i, i, bottom);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(i, bottom, right, bottom);
    painter.drawLine(right, i, right, bottom);
  }
}

void ResultChart::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    scrolling_ = true;
    scrollStart_ = event->position();
    scrollKeyRange_ = xAxis->range();
    scrollValueRange_ = yAxis->range();
    event->accept();
    return;
  }
  QCustomPlot::mousePressEvent(event);
}

void ResultChart::mouseMoveEvent(QMouseEvent* event) {
  if (scrolling_) {
    const QPointF now = event->position();
    const double keyShift = xAxis->pixelToCoord(scrollStart_.x()) - xAxis->pixelToCoord(now.x());
    const double valueShift = yAxis->pixelToCoord(scrollStart_.y()) - yAxis->pixelToCoord(now.y());
    // pixelToCoord uses the current range, so shift from where the drag began.
    xAxis->setRange(scrollKeyRange_.lower + keyShift, scrollKeyRange_.upper + keyShift);
    yAxis->setRange(scrollValueRange_.lower + valueShift, scrollValueRange_.upper + valueShift);
    scrollStart_ = now;
    scrollKeyRange_ = xAxis->range();
    scrollValueRange_ = yAxis->range();
    replot(rpQueuedReplot);
    event->accept();
    return;
  }
  QCustomPlot::mouseMoveEvent(event);
}

void ResultChart::mouseReleaseEvent(QMouseEvent* event) {
  if (scrolling_ && event->button() == Qt::RightButton) {
    scrolling_ = false;
    event->accept();
    return;
  }
  const QPointF drag = event->position() - mMousePressPos;
  const bool backToOpening = event->button() == Qt::LeftButton && drag.x() < -3 && drag.y() < -3;
  if (backToOpening && selectionRect() != nullptr && selectionRect()->isActive()) {
    selectionRect()->cancel();
  }
  QCustomPlot::mouseReleaseEvent(event);
  if (backToOpening) {
    ShowOpeningView();
  }
}

void ResultChart::mouseDoubleClickEvent(QMouseEvent* event) {
  QCustomPlot::mouseDoubleClickEvent(event);
  ShowOpeningView();
}

}  // namespace talvira

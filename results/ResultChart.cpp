/*
 * A QCustomPlot in one of two styles chosen at construction, with its series on a layer above the
 * axes and the legend in a row of its own above the plotting area. The view functions take the key
 * range from the series' data and refit the value axes, and every change of the key axis' range is
 * passed on as ViewChanged, on which ViewText reports the visible iterations. The mouse handlers
 * add panning with the right button and a way back to the opening view, and the bevel is drawn
 * after the plot on the screen and in copies alike.
 */
#include "ResultChart.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "ChartSeries.h"
#include "Fonts.h"
#include "TopLabelTicker.h"

namespace talvira {

namespace {

// The chart's starting size, before any layout resizes it.
constexpr int kChartWidth = 710;
constexpr int kChartHeight = 460;

const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);
const QColor kGridColor(216, 216, 216);

// Top to bottom of whatever rectangle is filled: the chart on the screen at
// any size, or its 710 x 460 copies.
QBrush VerticalGradient(const QColor& top, const QColor& bottom) {
  // In ObjectBoundingMode, 0 and 1 stand for the top and bottom edges of the rectangle being
  // filled.
  QLinearGradient gradient(0, 0, 0, 1);
  gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  return QBrush(gradient);
}

// 1000000 as "1 000 000", with no-break spaces.
QString Grouped(long long value) {
  // −1234567: digits "1234567", a space at 4 gives "1234 567", at 1 "1 234 567", then the minus
  // sign.
  QString digits = QString::number(value < 0 ? -value : value);
  for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QChar(0x00A0));
  return value < 0 ? QStringLiteral("-") + digits : digits;
}

// The font actually used for a named face: vector copies name it, so that
// programs without the face's substitutions lay the text out alike.
QFont Resolved(const QFont& font) {
  QFont resolved = font;
  // QFontInfo gives the family the font system actually matched, which replaces the requested
  // name.
  resolved.setFamily(QFontInfo(font).family());
  return resolved;
}

void StyleAxis(QCPAxis* axis, const QColor& lineColor) {
  axis->setBasePen(QPen(lineColor, 1));
  axis->setTickPen(QPen(lineColor, 1));
  axis->setSubTickPen(QPen(lineColor, 1));
  axis->setTickLabelFont(Resolved(Fonts::Arial(11)));
  axis->setTickLabelColor(Qt::black);
  if (axis->orientation() == Qt::Vertical) {
    // Only the value axes get TopLabelTicker; the key axis keeps the default ticker.
    axis->setTicker(QSharedPointer<QCPAxisTicker>(new TopLabelTicker));
  }
  // Light grid lines under the series, to read values off the axes.
  axis->grid()->setVisible(true);
  axis->grid()->setPen(QPen(kGridColor, 1, Qt::DotLine));
  // The zero line gets no pen of its own, so a value of 0 is not set apart from the other grid
  // lines.
  axis->grid()->setZeroLinePen(Qt::NoPen);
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
  // No element is antialiased, on the screen or in copies.
  setNotAntialiasedElements(QCP::aeAll);
  // The wheel is the only built-in interaction; left dragging draws a zoom rectangle, right
  // dragging is handled in mouseMoveEvent.
  setInteractions(QCP::iRangeZoom);
  setSelectionRectMode(QCP::srmZoom);
  // The series are drawn over the axes and the frame.
  addLayer(QStringLiteral("series"), layer(QStringLiteral("axes")), limAbove);
  StyleFrameAxis(xAxis2);
  StyleFrameAxis(yAxis2);
  xAxis->setLabel(tr("Итерация"));
  xAxis->setLabelColor(Qt::blue);
  xAxis->setLabelFont(Resolved(Fonts::Arial(11, false, true)));
  // Every change of the key range, from zooming, panning or SetKeyRange, reaches ChartViewBar
  // through ViewChanged.
  connect(xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
          &ResultChart::ViewChanged);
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
  // The transient chart gets no bevel; parameter charts get a one-pixel one.
  bevelWidth_ = 0;
}

void ResultChart::ApplyParameterSettings() {
  setBackground(VerticalGradient(Qt::white, Qt::yellow));
  StyleAxis(xAxis, Qt::black);
  StyleAxis(yAxis, Qt::black);
  yAxis->setLabelFont(Resolved(Fonts::TimesCyr(11, false, true)));
  yAxis->setLabelColor(Qt::blue);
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
  // A stretch factor near zero leaves the legend row at its minimum height and gives the rest to
  // the plotting area.
  plotLayout()->setRowStretchFactor(0, 0.001);
  plotLayout()->setRowSpacing(0);
  plotLayout()->setMargins(QMargins(0, 9, 0, 0));
  // The two empty elements on either side share the spare width, which centres the legend.
  row->addElement(0, 0, new QCPLayoutElement(this));
  row->addElement(0, 1, legend);
  row->addElement(0, 2, new QCPLayoutElement(this));
  row->setColumnSpacing(0);
}

void ResultChart::FitLegend() {
  // The cap from an earlier call is lifted first, so the new hint is not limited by it.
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
  // Adaptive sampling thins dense data before drawing, which keeps long runs quick to redraw.
  series->setAdaptiveSampling(true);
  // The legend is refitted after every new series, so its box follows the entries.
  FitLegend();
  return series;
}

void ResultChart::ClearSeries() {
  for (int i = 0; i < graphCount(); ++i) {
    // Only the points go; the series, their pens, legend entries and axes stay.
    graph(i)->data()->clear();
  }
  replot(rpQueuedReplot);
}

void ResultChart::SetValueAxisTitle(const QString& title) {
  yAxis->setLabel(title);
}

void ResultChart::SetValueAxisLogarithmic(bool logarithmic) {
  yAxis->setScaleType(logarithmic ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
  if (logarithmic) {
    yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTickerLog));
    // Logarithmic labels in exponent form without decimals; linear ones return to six significant
    // digits.
    yAxis->setNumberFormat(QStringLiteral("eb"));
    yAxis->setNumberPrecision(0);
  } else {
    yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new TopLabelTicker));
    yAxis->setNumberFormat(QStringLiteral("gb"));
    yAxis->setNumberPrecision(6);
  }
  // Refitted after the switch, since a linear range may hold values a logarithmic axis can't show.
  FitValueAxis(yAxis);
  replot(rpQueuedReplot);
}

void ResultChart::SetSeriesScale(QCPGraph* series, SeriesScale scale, const QString& axisTitle) {
  if (scale == SeriesScale::Shared) {
    // Shared: the wheel zooms only the left value axis, and the right axis returns to a plain
    // silver frame line.
    axisRect()->setRangeZoomAxes({xAxis}, {yAxis});
    series->setValueAxis(yAxis);
    yAxis2->setTicks(false);
    yAxis2->setTickLabels(false);
    yAxis2->setLabel(QString());
    yAxis2->setBasePen(QPen(kSilver, 1));
  } else {
    // Own: the wheel zooms both value axes together.
    axisRect()->setRangeZoomAxes({xAxis}, {yAxis, yAxis2});
    series->setValueAxis(yAxis2);
    const bool logarithmic = scale == SeriesScale::OwnLogarithmic;
    yAxis2->setScaleType(logarithmic ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
    yAxis2->setTicker(logarithmic ? QSharedPointer<QCPAxisTicker>(new QCPAxisTickerLog)
                                  : QSharedPointer<QCPAxisTicker>(new TopLabelTicker));
    yAxis2->setNumberFormat(logarithmic ? QStringLiteral("eb") : QStringLiteral("gb"));
    yAxis2->setNumberPrecision(logarithmic ? 0 : 6);
    yAxis2->setTicks(true);
    yAxis2->setTickLabels(true);
    yAxis2->setTickLabelFont(yAxis->tickLabelFont());
    // The own axis takes the series' colour, so it reads as belonging to that line.
    yAxis2->setTickLabelColor(series->pen().color());
    yAxis2->setBasePen(QPen(series->pen().color(), 1));
    yAxis2->setTickPen(QPen(series->pen().color(), 1));
    yAxis2->setSubTickPen(QPen(series->pen().color(), 1));
    yAxis2->setLabel(axisTitle);
    yAxis2->setLabelFont(yAxis->labelFont());
    yAxis2->setLabelColor(series->pen().color());
  }
  FitValueAxes();
  replot(rpQueuedReplot);
}

ResultChart::SeriesScale ResultChart::ScaleOf(const QCPGraph* series) const {
  // The scale is read off the axis the series uses and that axis' scale type, not stored
  // separately.
  if (series->valueAxis() != yAxis2) return SeriesScale::Shared;
  return yAxis2->scaleType() == QCPAxis::stLogarithmic ? SeriesScale::OwnLogarithmic
                                                       : SeriesScale::Own;
}

void ResultChart::SetValueFit(ValueFit fit) {
  fit_ = fit;
  FitValueAxes();
  replot(rpQueuedReplot);
}

// Takes the first and last key of every non-empty series, relying on the data being kept in key
// order: series over 1–1000 and 1–500 give 1 and 1000. first and last stay untouched when it
// returns false.
bool ResultChart::KeySpan(double& first, double& last) const {
  bool any = false;
  for (int i = 0; i < graphCount(); ++i) {
    const QSharedPointer<QCPGraphDataContainer> data = graph(i)->data();
    if (data->isEmpty()) continue;
    const double seriesFirst = data->constBegin()->key;
    const double seriesLast = (data->constEnd() - 1)->key;
    first = any ? std::min(first, seriesFirst) : seriesFirst;
    last = any ? std::max(last, seriesLast) : seriesLast;
    any = true;
  }
  return any;
}

void ResultChart::SetKeyRange(double first, double last) {
  // Equal ends, a single iteration at key 5, give the range 4 to 6.
  if (last > first) {
    xAxis->setRange(first, last);
  } else {
    xAxis->setRange(first - 1, first + 1);  // a single iteration
  }
}

void ResultChart::FitValueAxis(QCPAxis* axis) {
  double first = 0;
  double last = 0;
  if (!KeySpan(first, last)) return;
  QCPRange keys;  // an empty key range means every point
  if (fit_ == ValueFit::RunEnd && last > first) {
    // With keys 0 to 1000 the fit takes keys from 1000·kRunStartShare up to 1000; with a single
    // key every point counts.
    keys = QCPRange(first + kRunStartShare * (last - first), last);
  }
  const bool logarithmic = axis->scaleType() == QCPAxis::stLogarithmic;
  bool any = false;
  QCPRange values;
  for (QCPGraph* series : axis->graphs()) {
    bool found = false;
    const QCPRange range =
        series->getValueRange(found, logarithmic ? QCP::sdPositive : QCP::sdBoth, keys);
    if (!found) continue;
    if (any) {
      values.expand(range);
    } else {
      values = range;
    }
    any = true;
  }
  // Without a point on this axis its range stays as it was.
  if (!any) return;
  if (logarithmic) {
    // Whole decades, so that both ends carry a label.
    axis->setRange(std::pow(10.0, std::floor(std::log10(values.lower))),
                   std::pow(10.0, std::ceil(std::log10(values.upper) + 1e-9)));
    return;
  }
  // A margin on both sides: no series, not even a constant one, lies on the
  // frame of the plotting area.
  const double span = values.upper - values.lower;
  const double margin =
      span > 0 ? 0.05 * span : (values.lower != 0 ? 0.05 * std::fabs(values.lower) : 1.0);
  axis->setRange(values.lower - margin, values.upper + margin);
}

void ResultChart::FitValueAxes() {
  FitValueAxis(yAxis);
  // The right axis is fitted only while some series is drawn against it.
  if (!yAxis2->graphs().isEmpty()) FitValueAxis(yAxis2);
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
    // The page is counted in points, not keys: a series of 300 points ends at its point 299.
    const int pageEnd = std::min(data->size(), kPointsPerPage) - 1;
    const double pageFirst = data->at(0)->key;
    const double pageLast = data->at(pageEnd)->key;
    first = any ? std::min(first, pageFirst) : pageFirst;
    last = any ? std::max(last, pageLast) : pageLast;
    any = true;
  }
  if (any) {
    FitValueAxes();  // every point of every series, not only the first page
    SetKeyRange(first, last);
  }
  replot(rpQueuedReplot);
}

void ResultChart::ShowWholeRun() {
  double first = 0;
  double last = 0;
  if (KeySpan(first, last)) {
    FitValueAxes();
    SetKeyRange(first, last);
  }
  replot(rpQueuedReplot);
}

void ResultChart::ShowRunEnd() {
  double first = 0;
  double last = 0;
  if (KeySpan(first, last)) {
    FitValueAxes();
    // With keys 1 to 5000 the view runs from 5000 − (kPointsPerPage − 1) to 5000, and starts no
    // earlier than the first key.
    SetKeyRange(std::max(first, last - (kPointsPerPage - 1)), last);
  }
  replot(rpQueuedReplot);
}

QString ResultChart::ViewText() const {
  double first = 0;
  double last = 0;
  if (!KeySpan(first, last)) return QString();
  int count = 0;
  // The total is the largest number of points in one series, not the width of the key span.
  for (int i = 0; i < graphCount(); ++i) count = std::max(count, graph(i)->data()->size());
  const QCPRange view = xAxis->range();
  // The view is rounded inward to whole iterations and clamped to the data: a view of 10.3–20.7
  // over 1–100 reads 11–20 of 100.
  const double from = std::max(first, std::ceil(view.lower));
  const double to = std::min(last, std::floor(view.upper));
  const QString total = Grouped(count);
  // from exceeds to once the view has been panned or zoomed off the data.
  if (from > to) return tr("итерации вне вида, всего %1").arg(total);
  return tr("итерации %1–%2 из %3")
      .arg(Grouped(static_cast<long long>(from)), Grouped(static_cast<long long>(to)), total);
}

void ResultChart::draw(QCPPainter* painter) {
  // Drawing through this painter serves copies of the chart, where the bevel is laid over the
  // finished plot.
  QCustomPlot::draw(painter);
  DrawBevel(*painter);
}

void ResultChart::paintEvent(QPaintEvent* event) {
  QCustomPlot::paintEvent(event);
  // The transient chart, with bevelWidth_ 0, never opens a painter of its own on the screen.
  if (bevelWidth_ > 0) {
    QPainter painter(this);
    DrawBevel(painter);
  }
}

void ResultChart::DrawBevel(QPainter& painter) const {
  // Lowered: shadow along the top and left edges, highlight along the others.
  // The viewport: the widget on the screen, the picture size in a copy.
  const QRect area = viewport();
  for (int i = 0; i < bevelWidth_; ++i) {
    // Each pass draws one pixel further inside the previous one.
    const int right = area.width() - 1 - i;
    const int bottom = area.height() - 1 - i;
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
    // The right button is kept from QCustomPlot; the starting point and all three ranges are saved
    // for the drag.
    scrolling_ = true;
    scrollStart_ = event->position();
    scrollKeyRange_ = xAxis->range();
    scrollValueRange_ = yAxis->range();
    scrollOwnRange_ = yAxis2->range();
    event->accept();
    return;
  }
  QCustomPlot::mousePressEvent(event);
}

void ResultChart::mouseMoveEvent(QMouseEvent* event) {
  if (scrolling_) {
    const QPointF now = event->position();
    // Both shifts are in axis units between the last position and this one, so the drag pans the
    // view by exactly the mouse's movement.
    const double keyShift = xAxis->pixelToCoord(scrollStart_.x()) - xAxis->pixelToCoord(now.x());
    const double valueShift = yAxis->pixelToCoord(scrollStart_.y()) - yAxis->pixelToCoord(now.y());
    // pixelToCoord uses the current range, so shift from where the drag began.
    xAxis->setRange(scrollKeyRange_.lower + keyShift, scrollKeyRange_.upper + keyShift);
    yAxis->setRange(scrollValueRange_.lower + valueShift, scrollValueRange_.upper + valueShift);
    // Tick labels on the right axis show that a series has its own scale; with a shared scale the
    // right axis is left alone.
    if (yAxis2->tickLabels()) {
      // The own axis moves with the shared one, by the same distance on the screen.
      const double ownShift =
          yAxis2->pixelToCoord(scrollStart_.y()) - yAxis2->pixelToCoord(now.y());
      if (yAxis2->scaleType() == QCPAxis::stLogarithmic) {
        // On a logarithmic axis the same distance on the screen is the same ratio, so both ends
        // are multiplied rather than shifted.
        const double factor =
            yAxis2->pixelToCoord(scrollStart_.y()) / yAxis2->pixelToCoord(now.y());
        yAxis2->setRange(scrollOwnRange_.lower * factor, scrollOwnRange_.upper * factor);
      } else {
        yAxis2->setRange(scrollOwnRange_.lower + ownShift, scrollOwnRange_.upper + ownShift);
      }
    }
    // The current position and ranges become the start of the next step.
    scrollStart_ = now;
    scrollKeyRange_ = xAxis->range();
    scrollValueRange_ = yAxis->range();
    scrollOwnRange_ = yAxis2->range();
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
  // A release more than 3 pixels up and to the left of the press point, with the left button,
  // means going back to the opening view; the selection rectangle is cancelled so that it does not
  // zoom.
  const QPointF drag = event->position() - mMousePressPos;
  const bool backToOpening = event->button() == Qt::LeftButton && drag.x() < -3 && drag.y() < -3;
  if (backToOpening && selectionRect() != nullptr && selectionRect()->isActive()) {
    selectionRect()->cancel();
  }
  QCustomPlot::mouseReleaseEvent(event);
  if (backToOpening) {
    // Only after QCustomPlot has finished its own handling of the release.
    ShowOpeningView();
  }
}

void ResultChart::mouseDoubleClickEvent(QMouseEvent* event) {
  QCustomPlot::mouseDoubleClickEvent(event);
  // Whatever the base class did with the double click, the chart ends in its opening view.
  ShowOpeningView();
}

}  // namespace talvira

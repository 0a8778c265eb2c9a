#include "ChartPainter.h"

#include "QCustomPlotInclude.h"

namespace talvira {

void ChartPainter::Draw(QCustomPlot& chart, QCPPainter& painter, const QRectF& target) {
  const QSize size = kPictureSize;
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / size.width(), target.height() / size.height());
  painter.setClipRect(QRect(QPoint(0, 0), size));
  chart.toPainter(&painter, size.width(), size.height());
  painter.restore();
  if (chart.size() != size) {
    // The chart was laid out at the picture size: lay it out again for the
    // screen, where the mouse is mapped onto its axes.
    chart.replot();
  }
}

bool ChartPainter::DrawVectorized(QCustomPlot& chart, QPaintDevice& device, const QRectF& target) {
  QCPPainter painter;
  if (!painter.begin(&device)) {
    return false;
  }
  painter.setMode(QCPPainter::pmVectorized);
  Draw(chart, painter, target);
  painter.end();
  return true;
}

}  // namespace talvira

#pragma once

#include <QRectF>

class QCustomPlot;
class QCPPainter;

namespace talvira {

// Draws a chart as it is shown (its screen layout, zoom included) into any
// rectangle of any paint device, stretched to fill it. Printing, the bitmap
// copy and the vector copy all draw through here.
class ChartPainter {
 public:
  static void Draw(QCustomPlot& chart, QCPPainter& painter, const QRectF& target);
};

}  // namespace talvira

#pragma once

#include <QRectF>

class QCustomPlot;
class QCPPainter;
class QPaintDevice;

namespace talvira {

// Draws a chart as it is shown (its screen layout, zoom included) into any
// rectangle of any paint device, stretched to fill it. Printing, the bitmap
// copy and the vector copy all draw through here.
class ChartPainter {
 public:
  static void Draw(QCustomPlot& chart, QCPPainter& painter, const QRectF& target);

  // Draws onto a vector device (printer, SVG, PDF) with a painter of its own;
  // false when the device could not be opened for painting.
  static bool DrawVectorized(QCustomPlot& chart, QPaintDevice& device, const QRectF& target);
};

}  // namespace talvira

#pragma once

#include <QRectF>
#include <QSize>

class QCustomPlot;
class QCPPainter;
class QPaintDevice;

namespace talvira {

// Draws a chart as it is shown (zoom included) into any rectangle of any paint
// device, stretched to fill it. The chart is laid out at its picture size,
// whatever its size on the screen, so that copies and printed pages look the
// same from a restored or a maximised window. Printing, the bitmap copy and
// the vector copy all draw through here.
class ChartPainter {
 public:
  static constexpr QSize kPictureSize{710, 460};

  static void Draw(QCustomPlot& chart, QCPPainter& painter, const QRectF& target);

  // Draws onto a vector device (printer, SVG, PDF) with a painter of its own;
  // false when the device could not be opened for painting.
  static bool DrawVectorized(QCustomPlot& chart, QPaintDevice& device, const QRectF& target);
};

}  // namespace talvira

#pragma once

#include "QCustomPlotInclude.h"

namespace talvira {

// A line series of the results window. Drawn above the axes and the frame, and
// clipped to the plotting area widened by its line width, so that a line
// running along the edge of the area (a constant parameter at the top of the
// value axis) stays whole and in view.
// On the screen a wide line is drawn in short pieces: stroked as one, a
// polyline of thousands of points folding over itself (a noisy signal seen
// whole) costs the rasteriser seconds; pieces cost milliseconds and look the
// same. Vector copies and printing get the line in one piece.
class ChartSeries : public QCPGraph {
  Q_OBJECT
 public:
  ChartSeries(QCPAxis* keyAxis, QCPAxis* valueAxis);

 protected:
  QRect clipRect() const override;
  void drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const override;
};

}  // namespace talvira

#pragma once

#include "QCustomPlotInclude.h"

namespace talvira {

// A line series of the results window. Drawn above the axes and the frame, and
// clipped to the plotting area widened by its line width, so that a line
// running along the edge of the area (a constant parameter at the top of the
// value axis) stays whole and in view.
class ChartSeries : public QCPGraph {
  Q_OBJECT
 public:
  ChartSeries(QCPAxis* keyAxis, QCPAxis* valueAxis);

 protected:
  QRect clipRect() const override;
};

}  // namespace talvira

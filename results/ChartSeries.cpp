#include "ChartSeries.h"

#include <cmath>

namespace talvira {

ChartSeries::ChartSeries(QCPAxis* keyAxis, QCPAxis* valueAxis) : QCPGraph(keyAxis, valueAxis) {}

QRect ChartSeries::clipRect() const {
  const int margin = static_cast<int>(std::ceil(pen().widthF())) + 1;
  return QCPGraph::clipRect().adjusted(-margin, -margin, margin, margin);
}

}  // namespace talvira

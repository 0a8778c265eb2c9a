/*
 * Widens the series' clip area and strokes wide lines on raster painters in overlapping pieces;
 * vector painters, thin pens and short lines go straight to QCPGraph.
 */
#include "ChartSeries.h"

#include <algorithm>
#include <cmath>

namespace talvira {

ChartSeries::ChartSeries(QCPAxis* keyAxis, QCPAxis* valueAxis) : QCPGraph(keyAxis, valueAxis) {}

QRect ChartSeries::clipRect() const {
  // A margin of the pen width rounded up plus one pixel on every side: a 2.5 pixel pen gives 4
  // pixels.
  const int margin = static_cast<int>(std::ceil(pen().widthF())) + 1;
  return QCPGraph::clipRect().adjusted(-margin, -margin, margin, margin);
}

void ChartSeries::drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const {
  constexpr qsizetype kPiece = 32;
  if (painter->modes().testFlag(QCPPainter::pmVectorized) || painter->pen().widthF() <= 1 ||
      lines.size() <= kPiece) {
    QCPGraph::drawLinePlot(painter, lines);
    return;
  }
  // Consecutive pieces share their end points, so the line stays unbroken.
  for (qsizetype first = 0; first < lines.size() - 1; first += kPiece) {
    QCPGraph::drawLinePlot(painter, lines.mid(first, std::min(kPiece + 1, lines.size() - first)));
  }
}

}  // namespace talvira

#pragma once

#include "QCustomPlotInclude.h"

namespace talvira {

// Linear ticks at readable steps, with the top of the visible range always
// among them (replacing a readable tick too close below it), so that the
// largest value a chart shows can be read off its axis.
class TopLabelTicker : public QCPAxisTicker {
 protected:
  QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
};

}  // namespace talvira

#include "TopLabelTicker.h"

#include <algorithm>

namespace talvira {

QVector<double> TopLabelTicker::createTickVector(double tickStep, const QCPRange& range) {
  QVector<double> ticks = QCPAxisTicker::createTickVector(tickStep, range);
  // Closer than this, the two labels would run into each other.
  const double crowded = range.upper - 0.4 * tickStep;
  ticks.erase(std::remove_if(ticks.begin(), ticks.end(),
                             [&](double tick) { return tick > crowded && tick <= range.upper; }),
              ticks.end());
  ticks.insert(std::upper_bound(ticks.begin(), ticks.end(), range.upper), range.upper);
  return ticks;
}

}  // namespace talvira

#include "ParameterConvergence.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace talvira {

ParameterConvergence::ParameterConvergence()
    : lastError_(std::numeric_limits<double>::quiet_NaN()) {}

double ParameterConvergence::RelativeError(const ExperimentSetup& setup) {
  const int shared = std::min(setup.ModelParamCount, 2 * setup.PlantOrder + 1);
  // Extended sums: squares of diverging estimates stay finite.
  long double difference = 0.0L;
  long double plant = 0.0L;
  for (int i = 1; i <= shared; ++i) {
    const long double d = static_cast<long double>(setup.ModelTheta[i]) - setup.ObjectTheta[i];
    difference += d * d;
    plant += static_cast<long double>(setup.ObjectTheta[i]) * setup.ObjectTheta[i];
  }
  if (!(plant > 0.0L)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return static_cast<double>(std::sqrt(difference) / std::sqrt(plant));
}

void ParameterConvergence::OnIteration(const ExperimentState& state) {
  Add(state.run.IterationIndex, RelativeError(state.setup));
}

void ParameterConvergence::Add(std::int32_t k, double error) {
  lastError_ = error;
  coarse_.Add(k, error);
  fine_.Add(k, error);
}

void ParameterConvergence::Stretch::Add(std::int32_t k, double error) {
  if (!(error < bound_)) {  // NaN included
    start_.reset();
  } else if (!start_) {
    start_ = k;
  }
}

}  // namespace talvira

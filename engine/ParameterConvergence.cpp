/*
 * Tracks how far the model parameters are from the plant's on each iteration, as a relative error.
 * Each value feeds two Stretch trackers, a running mean and, once a plant change has been reached,
 * a per-change stretch. OnIteration expects rising iteration indexes and consumes PlantChanges in
 * stored order. Settlings reports, for each change, how many iterations passed before the error
 * stayed below the bound.
 */
#include "ParameterConvergence.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace talvira {

ParameterConvergence::ParameterConvergence()
    : lastError_(std::numeric_limits<double>::quiet_NaN()) {}

double ParameterConvergence::RelativeError(const ExperimentSetup& setup, const double* plant) {
  // Compares only the parameters both sides have. For example, M = 5 and PlantOrder = 1 compare 3
  // values; ModelTheta counts from 1 and plant from 0, hence i + 1.
  const int shared = std::min(setup.ModelParamCount, 2 * setup.PlantOrder + 1);
  // Extended sums: squares of diverging estimates stay finite.
  long double difference = 0.0L;
  long double size = 0.0L;
  for (int i = 0; i < shared; ++i) {
    const long double d = static_cast<long double>(setup.ModelTheta[i + 1]) - plant[i];
    difference += d * d;
    size += static_cast<long double>(plant[i]) * plant[i];
  }
  // A zero plant vector, or one whose sum is NaN, gives NaN instead of dividing by zero.
  if (!(size > 0.0L)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return static_cast<double>(std::sqrt(difference) / std::sqrt(size));
}

double ParameterConvergence::RelativeError(const ExperimentSetup& setup) {
  return RelativeError(setup, setup.ObjectTheta.data());
}

double ParameterConvergence::RelativeError(const ExperimentState& state) {
  return RelativeError(state.setup, state.run.PlantTheta.data());
}

void ParameterConvergence::OnIteration(const ExperimentState& state) {
  const std::int32_t k = state.run.IterationIndex;
  const auto& changes = state.setup.PlantChanges;
  // A change that begins at k closes the stretch of the one before it.
  while (nextChange_ < changes.size() && changes[nextChange_].from <= k) [[unlikely]] {
      if (!settlings_.empty()) {
        const std::optional<std::int32_t> start = sinceChange_.Settled();
        // A change at 100 whose error stays below the bound from 130 on gives 30; nullopt means
        // the error was not below the bound when the stretch closed.
        settlings_.back().settledAfter =
            start ? std::optional<std::int32_t>(*start - settlings_.back().at) : std::nullopt;
      }
      settlings_.push_back({changes[nextChange_].from, std::nullopt});
      sinceChange_.Restart();
      ++nextChange_;
    }
  Add(k, RelativeError(state));
}

void ParameterConvergence::Add(std::int32_t k, double error) {
  lastError_ = error;
  coarse_.Add(k, error);
  fine_.Add(k, error);
  errorSum_ += error;
  ++errorCount_;
  // Iterations before the first change are not fed to sinceChange_.
  if (!settlings_.empty()) {
    sinceChange_.Add(k, error);
  }
}

double ParameterConvergence::MeanError() const {
  if (errorCount_ == 0) return std::numeric_limits<double>::quiet_NaN();
  return static_cast<double>(errorSum_ / static_cast<long double>(errorCount_));
}

std::vector<ParameterConvergence::Settling> ParameterConvergence::Settlings() const {
  // Works on a copy so the method stays const; the last entry is filled from the stretch still
  // open.
  std::vector<Settling> settlings = settlings_;
  if (!settlings.empty()) {
    const std::optional<std::int32_t> start = sinceChange_.Settled();
    settlings.back().settledAfter =
        start ? std::optional<std::int32_t>(*start - settlings.back().at) : std::nullopt;
  }
  return settlings;
}

void ParameterConvergence::Stretch::Add(std::int32_t k, double error) {
  // Any error not below the bound resets the start, so start_ keeps the first k of the current
  // unbroken run.
  if (!(error < bound_)) {  // NaN included
    start_.reset();
  } else if (!start_) {
    start_ = k;
  }
}

}  // namespace talvira

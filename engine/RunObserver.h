#pragma once

#include "ExperimentState.h"

namespace talvira {

// Receives every iteration of a run. Called once per iteration k, after both
// outputs are formed and before the estimator corrects ModelTheta, so the state
// holds: IterationIndex = k, InputValue = u(k), ObjectOutput = y(k),
// ModelOutput = ym(k), and ModelTheta / ObjectTheta as they stood at the start
// of the iteration (what the parameter charts show at x = k).
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  virtual void OnIteration(const ExperimentState& state) = 0;
};

}  // namespace talvira

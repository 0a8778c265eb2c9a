#pragma once

#include "ExperimentState.h"

namespace talvira {

// Receives every iteration of a run. Called once per iteration k, after both
// outputs are formed and before the estimator corrects ModelTheta, so the state
// holds: IterationIndex = k, InputValue = u(k), ObjectOutput = y(k),
// ModelOutput = ym(k), ModelTheta as it stood at the start of the iteration
// and PlantTheta = theta*(k), the plant of the iteration, with its changes
// (what the parameter charts show at x = k). setup.ObjectTheta is the plant
// the run started from.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  virtual void OnIteration(const ExperimentState& state) = 0;
};

}  // namespace talvira

#pragma once

#include <cstdint>

#include "ExperimentState.h"
#include "RunObserver.h"

namespace talvira {

// The numeric core of a run, shared by the window program and the batch tool.
class IdentificationRun {
 public:
  // Resets the per-run values (signal vectors; ModelTheta and AdjustFlags with
  // zero initial conditions; ObjectOutput, IterationIndex; the plant theta*
  // to the setup's ObjectTheta, no change of it begun) and seeds the generator.
  static void Reset(ExperimentState& state, std::uint32_t seed);

  // Iterations k = 0..ObservationCount: the plant's changes due at k
  // (PlantSchedule, into run.PlantTheta), input, signal vectors, plant output
  // with noise, model output, observer, the update of setup.EstimationMethod
  // (none for a value outside MethodTable). None when ObservationCount < 0.
  // The setup is not changed, so the next run starts from the same plant.
  // Throws FloatError; the state then holds the values reached, and
  // IterationIndex the iteration that failed.
  static void Iterate(ExperimentState& state, RunObserver* observer);

  // Reset, then Iterate.
  static void Run(ExperimentState& state, std::uint32_t seed, RunObserver* observer);
};

}  // namespace talvira

/*
 * Records the chart points of one identification run while it runs. Collect copies the starting
 * state into a new collector and passes it to IdentificationRun::Run as the observer, which calls
 * OnIteration with the live state. Each call appends one point per series, keyed by the iteration
 * index. The final outputs are read only after Run returns. The constructor reserves N + 1 points
 * per series up front, so appending does not reallocate during the run.
 */
#include "RunCollector.h"

#include <algorithm>
#include <cmath>

#include "CheckedMath.h"
#include "IdentificationRun.h"

namespace talvira {

RunCollector RunCollector::Collect(ExperimentState& state, std::uint32_t seed) {
  RunCollector run(state);
  IdentificationRun::Run(state, seed, &run);
  // Read after Run returns, so these are the outputs the loop ended with, not the last points
  // OnIteration saw.
  run.finalPlantOutput_ = state.run.ObjectOutput;
  run.finalModelOutput_ = state.run.ModelOutput;
  return run;
}

// P for plant order 2 is 5. sharedCount_ is the model's parameter count clamped to 0..P, so 8
// model parameters give 5 and -1 gives 0.
RunCollector::RunCollector(const ExperimentState& start)
    : start_(start),
      parameterCount_(2 * start.setup.PlantOrder + 1),
      sharedCount_(std::max(0, std::min(parameterCount_, start.setup.ModelParamCount))) {
  const std::int32_t observationCount = start.setup.ObservationCount;
  // A negative N reserves nothing; N = 100 reserves 101 points.
  const qsizetype points = observationCount < 0 ? 0 : qsizetype(observationCount) + 1;
  plantOutput_.reserve(points);
  modelOutput_.reserve(points);
  outputError_.reserve(points);
  if (sharedCount_ > 0) relativeError_.reserve(points);
  for (int i = 0; i < parameterCount_; ++i) {
    plantTheta_[i].reserve(points);
    modelTheta_[i].reserve(points);
  }
}

void RunCollector::OnIteration(const ExperimentState& state) {
  const double k = state.run.IterationIndex;
  const double* model = state.setup.ModelTheta.data();
  // theta*(k): the plant of this iteration, which the plant's changes move.
  const double* plant = state.run.PlantTheta.data();
  for (int i = 0; i < parameterCount_; ++i) {
    modelTheta_[i].append(QCPGraphData(k, model[i]));
    plantTheta_[i].append(QCPGraphData(k, plant[i]));
  }
  if (sharedCount_ > 0) {
    long double difference = 0;
    long double plantNorm = 0;
    for (int i = 0; i < sharedCount_; ++i) {
      const long double d = static_cast<long double>(model[i]) - plant[i];
      difference += d * d;
      plantNorm += static_cast<long double>(plant[i]) * plant[i];
    }
    // A zero plant norm makes this infinite or NaN; the check below drops such a point. For
    // example, model (1, 2) against plant (1, 0) gives √(4 / 1) = 2.
    const double relative = static_cast<double>(std::sqrt(difference / plantNorm));
    if (plantNorm > 0 && std::isfinite(relative)) relativeError_.append(QCPGraphData(k, relative));
  }
  const double y = state.run.ObjectOutput;
  const double ym = state.run.ModelOutput;
  plantOutput_.append(QCPGraphData(k, y));
  modelOutput_.append(QCPGraphData(k, ym));
  // A difference beyond the double range is an overflow, as when it is stored.
  outputError_.append(
      QCPGraphData(k, CheckedMath::Store(std::fabs(static_cast<long double>(y) - ym))));
}

}  // namespace talvira

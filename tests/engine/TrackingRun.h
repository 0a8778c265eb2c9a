#pragma once

#include <cstdint>
#include <vector>

#include "ExperimentState.h"
#include "PlantDiscretisation.h"
#include "Real6.h"
#include "RunObserver.h"

namespace talvira {

// An order-2 plant (KO = 2, T1 = 1, T2 = 0.5, no leads, dT = 0.1) with a
// model of its structure, white-noise input and a little noise: the
// experiment the tests of the tracking estimators and of plant changes run.
inline ExperimentState TrackingExperiment(Method method, std::int32_t observations) {
  ExperimentState state;
  ExperimentSetup& setup = state.setup;
  setup.PlantOrder = 2;
  setup.PlantFieldCount = 6;
  setup.PlantGain = Real6::FromLongDouble(2.0L);
  setup.PlantTimeConstants[1] = Real6::FromLongDouble(1.0L);
  setup.PlantTimeConstants[2] = Real6::FromLongDouble(0.5L);
  setup.SamplingStep = 0.1;
  PlantDiscretisation::Discretise(setup);
  setup.ModelRightOrder = 3;
  setup.ModelLeftOrder = 2;
  setup.ModelParamCount = 5;
  setup.NoiseLevel = 1e-4;
  setup.EstimationMethod = method;
  setup.ObservationCount = observations;
  setup.Alpha = 1000.0;
  return state;
}

// Entry (i, j) of the least-squares matrix, from 1.
inline double& Covariance(ExperimentState& state, int i, int j) {
  return state.run.CovarianceMatrix[(i - 1) * kModelCapacity + (j - 1)];
}

// The model's parameters at every iteration, as the observer sees them.
class ModelThetaRecorder : public RunObserver {
 public:
  void OnIteration(const ExperimentState& state) override {
    for (int i = 1; i <= state.setup.ModelParamCount; ++i) {
      theta.push_back(state.setup.ModelTheta[i]);
    }
  }
  std::vector<double> theta;
};

}  // namespace talvira

#pragma once

#include "ExperimentState.h"
#include "PlantDiscretisation.h"
#include "Real6.h"

namespace talvira {

// The long-run experiment of the benchmarks and the X11 view probe:
// KO (T4 s + 1) / ((T1 s + 1)(T2 s + 1)(T3 s + 1)) at dT = 0.1, discretised,
// a model with R = 4, L = 3, and a little noise.
inline void DefineOrder3Experiment(ExperimentSetup& setup) {
  setup.PlantOrder = 3;
  setup.PlantGain = Real6::FromLongDouble(2);
  const long double constants[] = {1, 2, 3, 0.5L, 0, 0};
  for (int i = 1; i <= 6; ++i) {
    setup.PlantTimeConstants[i] = Real6::FromLongDouble(constants[i - 1]);
  }
  setup.SamplingStep = 0.1;
  PlantDiscretisation::Discretise(setup);
  setup.ModelRightOrder = 4;
  setup.ModelLeftOrder = 3;
  setup.ModelParamCount = 7;
  setup.NoiseLevel = 0.01;
}

}  // namespace talvira

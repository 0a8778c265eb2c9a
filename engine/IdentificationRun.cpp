#include "IdentificationRun.h"

#include <cmath>
#include <cstdint>

#include "CheckedMath.h"
#include "MethodTable.h"
#include "PlantSchedule.h"
#include "SignalVectors.h"

namespace talvira {

namespace {

// The white-noise input takes five values, 0.2 r for r = 0..4.
constexpr int kInputLevels = 5;
// The step input's noise draw takes ten values, r = 0..9.
constexpr int kStepNoiseLevels = 10;

// The sum of a[i] * b[i] over i = 0..count-1, in increasing i from 0, each partial
// sum a double. A partial sum that overflows in double is summed again with
// extended products, so the fault is the one the stored partial sums raise.
double ScalarProduct(const double* a, const double* b, int count) {
  double sum = 0.0;
#pragma GCC unroll 4
  for (int i = 0; i < count; ++i) {
    sum += a[i] * b[i];
  }
  if (std::isfinite(sum)) [[likely]] {
    return sum;
  }
  sum = 0.0;
  for (int i = 0; i < count; ++i) {
    sum = CheckedMath::Store(sum + static_cast<long double>(a[i]) * b[i]);
  }
  return sum;
}

// Per-run constants of the input and the noise, formed exactly as each
// iteration would form them.
struct Signals {
  double input[kInputLevels];
  // Noise terms (extended) by draw: sqrt(level) * r * 0.2 for white noise,
  // r * level * 0.1 for the step input.
  long double noise[kStepNoiseLevels];
  bool noiseInvalid = false;  // square root of a negative level

  explicit Signals(const ExperimentSetup& setup) {
    for (int r = 0; r < kInputLevels; ++r) {
      input[r] = static_cast<double>(0.2L * r);
    }
    if (setup.InputIsStep) {
      for (int r = 0; r < kStepNoiseLevels; ++r) {
        noise[r] = static_cast<long double>(r) * setup.NoiseLevel * 0.1L;
      }
    } else {
      const long double level = setup.NoiseLevel;
      noiseInvalid = !(level >= 0);
      const long double root = noiseInvalid ? 0.0L : std::sqrt(level);
      for (int r = 0; r < kInputLevels; ++r) {
        noise[r] = root * static_cast<long double>(r) * 0.2L;
      }
    }
  }
};

// noise + s rounded once to double.
inline double AddNoise(long double noise, double s) {
  if (noise == 0.0L && !std::signbit(noise)) {
    return s + 0.0;  // the same sum without the extended unit
  }
  return CheckedMath::Store(noise + s);
}

}  // namespace

void IdentificationRun::Reset(ExperimentState& state, std::uint32_t seed) {
  ExperimentSetup& setup = state.setup;
  RunState& run = state.run;
  const int plantParams = 2 * setup.PlantOrder + 1;
  const int m = setup.ModelParamCount;
  for (int i = 1; i <= plantParams; ++i) {
    run.ObjectRegressor[i] = 0.0;
  }
  for (int i = 1; i <= m; ++i) {
    run.ModelRegressor[i] = 0.0;
  }
  if (!setup.InitialValuesGiven) {
    for (int i = 1; i <= m; ++i) {
      setup.ModelTheta[i] = 0.0;
      setup.AdjustFlags[i] = 1;
    }
  }
  run.Random.Seed(seed);
  run.ObjectOutput = 0.0;
  run.IterationIndex = 0;
  PlantSchedule::Start(setup, run);
}

void IdentificationRun::Iterate(ExperimentState& state, RunObserver* observer) {
  const ExperimentSetup& setup = state.setup;
  RunState& run = state.run;
  const Signals signals(setup);
  const bool step = setup.InputIsStep;
  const int plantParams = 2 * setup.PlantOrder + 1;
  const int m = setup.ModelParamCount;
  // theta*(k): the setup's plant, or where its changes have moved it.
  const double* objectTheta = run.PlantTheta.data();
  const double* objectRegressor = run.ObjectRegressor.data();
  const double* modelTheta = setup.ModelTheta.data();
  const double* modelRegressor = run.ModelRegressor.data();
  // Chosen once: the loop calls it without looking the method up again.
  const MethodUpdate update = MethodTable::UpdateOf(setup.EstimationMethod);

  // 64-bit, so that a count of INT32_MAX still ends.
  std::int64_t k = run.IterationIndex;
  const std::int64_t last = setup.ObservationCount;
  for (; k <= last; ++k) {
    run.IterationIndex = static_cast<std::int32_t>(k);
    if (k >= run.PlantChangesDone.nextIteration) [[unlikely]] {
      PlantSchedule::Advance(setup, run, k);
    }

    if (step) {
      run.InputValue = 1.0;
    } else {
      run.InputValue = signals.input[run.Random.Draw(kInputLevels)];
    }
    // Both vectors take the previous plant output.
    UpdateObjectRegressor(state, run.ObjectOutput, run.InputValue);
    UpdateModelRegressor(state, run.ObjectOutput, run.InputValue);

    const double s = ScalarProduct(objectTheta, objectRegressor, plantParams);
    if (step) {
      run.ObjectOutput = AddNoise(signals.noise[run.Random.Draw(kStepNoiseLevels)], s);
    } else {
      const long double noise = signals.noise[run.Random.Draw(kInputLevels)];
      if (signals.noiseInvalid) [[unlikely]] {
        FloatError::Throw(FloatError::Kind::InvalidOperation);
      }
      run.ObjectOutput = AddNoise(noise, s);
    }
    run.ModelOutput = ScalarProduct(modelTheta, modelRegressor, m);

    if (observer != nullptr) {
      observer->OnIteration(state);
    }
    update(state, run.ObjectOutput, run.ModelOutput);
  }
  // N + 1 after a complete run (wrapping for N = INT32_MAX), unchanged when N < 0.
  run.IterationIndex = static_cast<std::int32_t>(k);
}

void IdentificationRun::Run(ExperimentState& state, std::uint32_t seed, RunObserver* observer) {
  Reset(state, seed);
  Iterate(state, observer);
}

}  // namespace talvira

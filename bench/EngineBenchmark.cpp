// Whole identification runs, one benchmark per method and model size. The
// items/s figure counts run iterations, so its inverse is the time per iteration.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "ExperimentState.h"
#include "FloatError.h"
#include "IdentificationRun.h"
#include "MethodTable.h"
#include "PlantDiscretisation.h"
#include "Real6.h"

namespace talvira {
namespace {

constexpr std::int32_t kObservations = 9999;  // iterations 0..9999 per run
constexpr std::uint32_t kSeed = 12345u;

class DiscardingObserver : public RunObserver {
 public:
  void OnIteration(const ExperimentState&) override {}
};

// Order-3 plant: KO = 1, T1 = 1, T2 = 2, T3 = 3, T4 = 0.5, T5 = T6 = 0, dT = 0.5.
ExperimentState MakeExperiment(Method method, int right, int left, double coefficient,
                               bool drift = false) {
  ExperimentState state;
  ExperimentSetup& setup = state.setup;
  setup.PlantOrder = 3;
  setup.PlantFieldCount = 8;
  setup.PlantGain = Real6::FromLongDouble(1.0L);
  const long double constants[] = {1, 2, 3, 0.5L, 0, 0};
  for (int i = 1; i <= 6; ++i) {
    setup.PlantTimeConstants[i] = Real6::FromLongDouble(constants[i - 1]);
  }
  setup.SamplingStep = 0.5;
  PlantDiscretisation::Discretise(setup);
  setup.ModelRightOrder = right;
  setup.ModelLeftOrder = left;
  setup.ModelParamCount = right + left;
  setup.EstimationMethod = method;
  setup.ObservationCount = kObservations;
  setup.Alpha = coefficient;
  setup.Gamma = coefficient;
  setup.Lambda = 0.98;
  setup.DriftVariance = 1e-6;
  setup.NoiseVariance = 1e-3;
  if (drift) {
    // T1 from 1 to 2 over the whole run: a discretisation at every iteration.
    PlantChange change;
    change.drift = true;
    change.from = 0;
    change.to = kObservations;
    change.hasTimeConstants = true;
    change.timeConstants = setup.PlantTimeConstants;
    change.timeConstants[1] = Real6::FromLongDouble(2.0L);
    setup.PlantChanges.push_back(change);
  }
  return state;
}

void RunBenchmark(benchmark::State& bench, Method method, int right, int left, double coefficient,
                  bool drift) {
  ExperimentState state = MakeExperiment(method, right, left, coefficient, drift);
  DiscardingObserver observer;
  for (auto _ : bench) {
    try {
      IdentificationRun::Run(state, kSeed, &observer);
    } catch (const FloatError& error) {
      bench.SkipWithError(error.what());
      break;
    }
    benchmark::DoNotOptimize(state.setup.ModelTheta.data());
    benchmark::ClobberMemory();
  }
  bench.SetItemsProcessed(bench.iterations() * (kObservations + 1));
}

struct Case {
  Method method;
  int right;
  int left;
  double coefficient;  // Alpha for the least squares, Gamma otherwise; small enough to stay stable
  bool drift = false;  // the plant drifts over the whole run
};

const Case kCases[] = {
    {Method::kRls, 10, 10, 1000.0},
    {Method::kRls, 4, 3, 1000.0},
    // The tracking estimators next to rls/M20, and the cost of a drifting plant.
    {Method::kRlsForgetting, 10, 10, 1000.0},
    {Method::kKalman, 10, 10, 1000.0},
    {Method::kRls, 4, 3, 1000.0, true},
    {Method::kStochasticApproximation, 10, 10, 0.1},
    {Method::kKaczmarz, 10, 10, 1.0},
    {Method::kGradientQuadratic, 10, 10, 0.01},
    {Method::kGradientModulus, 10, 10, 0.001},
    {Method::kSimplifiedQuadratic, 10, 10, 0.001},
    {Method::kSimplifiedModulus, 10, 10, 0.001},
    {Method::kSign, 10, 10, 0.001},
};

void RegisterAll() {
  for (const Case& c : kCases) {
    const std::string name = std::string(MethodTable::Key(c.method)) + "/M" +
                             std::to_string(c.right + c.left) + (c.drift ? "/drift" : "");
    benchmark::RegisterBenchmark(name.c_str(), [c](benchmark::State& bench) {
      RunBenchmark(bench, c.method, c.right, c.left, c.coefficient, c.drift);
    })->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace
}  // namespace talvira

int main(int argc, char** argv) {
  talvira::RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

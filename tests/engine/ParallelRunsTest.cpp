// Runs of several methods on their own copies of the experiment state, in
// threads at once: each must give what it gives alone, and with one seed all
// of them see the same input and plant output (noise included).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ErrorMessage.h"
#include "IdentificationRun.h"
#include "SameBits.h"

namespace talvira {
namespace {

struct Trace : RunObserver {
  void OnIteration(const ExperimentState& state) override {
    inputs.push_back(state.run.InputValue);
    plantOutputs.push_back(state.run.ObjectOutput);
    modelOutputs.push_back(state.run.ModelOutput);
  }
  std::vector<double> inputs, plantOutputs, modelOutputs;
};

struct Outcome {
  Trace trace;
  std::string message;
  std::vector<double> theta;
};

ExperimentState ExperimentFor(Method method, bool step) {
  ExperimentState state;
  const double plant[] = {8.65801e-3, 1.7316e-2, 8.65801e-3, 1.72294, -0.74026};
  state.setup.PlantOrder = 2;
  for (int i = 1; i <= 5; ++i) state.setup.ObjectTheta[i] = plant[i - 1];
  state.setup.ModelRightOrder = 3;
  state.setup.ModelLeftOrder = 2;
  state.setup.ModelParamCount = 5;
  state.setup.InputIsStep = step;
  state.setup.NoiseLevel = 0.01;
  state.setup.EstimationMethod = method;
  state.setup.Alpha = 1000;
  // Method 3 with this step diverges: its failure must not touch the others.
  state.setup.Gamma = method == Method::kGradientQuadratic ? 1e6 : 0.01;
  state.setup.ObservationCount = 2000;
  return state;
}

void RunOne(ExperimentState state, std::uint32_t seed, Outcome& outcome) {
  outcome.message = ErrorMessageOf([&] { IdentificationRun::Run(state, seed, &outcome.trace); });
  for (int i = 1; i <= state.setup.ModelParamCount; ++i) {
    outcome.theta.push_back(state.setup.ModelTheta[i]);
  }
}

TEST(ParallelRunsTest, EveryMethodInAThreadEqualsItsRunAloneOnTheSameSignals) {
  constexpr std::uint32_t kSeed = 987654321u;
  constexpr int kMethods = 8;
  for (bool step : {false, true}) {
    SCOPED_TRACE(step ? "step input" : "white-noise input");
    Outcome alone[kMethods];
    for (int m = 0; m < kMethods; ++m) RunOne(ExperimentFor(Method(m), step), kSeed, alone[m]);

    Outcome together[kMethods];
    std::vector<std::thread> threads;
    for (int m = 0; m < kMethods; ++m) {
      threads.emplace_back(RunOne, ExperimentFor(Method(m), step), kSeed, std::ref(together[m]));
    }
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(alone[int(Method::kGradientQuadratic)].message, "Floating point overflow");
    for (int m = 0; m < kMethods; ++m) {
      SCOPED_TRACE(m);
      EXPECT_EQ(together[m].message, alone[m].message);
      EXPECT_TRUE(SameBits(together[m].theta, alone[m].theta));
      EXPECT_TRUE(SameBits(together[m].trace.modelOutputs, alone[m].trace.modelOutputs));
      if (m == int(Method::kGradientQuadratic)) continue;  // ended early
      EXPECT_EQ(together[m].message, "no error");
      ASSERT_EQ(together[m].trace.inputs.size(), 2001u);
      // Input and noisy plant output do not depend on the method.
      EXPECT_TRUE(SameBits(together[m].trace.inputs, together[int(Method::kRls)].trace.inputs));
      EXPECT_TRUE(
          SameBits(together[m].trace.plantOutputs, together[int(Method::kRls)].trace.plantOutputs));
    }
  }
}

}  // namespace
}  // namespace talvira

/*
 * Tests ParameterConvergence, which measures how far the model parameters are from the plant's.
 * RelativeError is ||model - plant|| / ||plant|| over the parameters both share. Add or
 * OnIteration record one error per iteration, and the Settled queries give the iteration from
 * which errors stayed strictly below 0.1 and 0.01. The results are checked three ways: against
 * hand-built error sequences, against a backward scan of every iteration of real identification
 * runs, and per plant change together with the mean error.
 */
#include "ParameterConvergence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "IdentificationRun.h"

namespace talvira {
namespace {

// Marks an undefined expected value. NaN never equals itself, so such cases are checked with
// isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The plant has 2 * plantOrder + 1 parameters, e.g. three for order 1 and seven for order 3.
struct ErrorCase {
  const char* name;
  int plantOrder;
  int modelParams;
  std::vector<double> plant;  // ObjectTheta[1..]
  std::vector<double> model;  // ModelTheta[1..]
  double expected;            // NaN: undefined
};

// Only the first min(M, plant count) parameters enter the norms. For M = 2 with plant (3, 4, 12),
// the plant norm is 5 and the difference is (0, 1), giving 0.2. For M = 5 the difference (3, 0, 0)
// over five gives 0.6. A zero plant norm is undefined, as is an empty model.
TEST(ParameterConvergenceTest, RelativeErrorPairsTheSharedParameters) {
  // Plant (3, 4, 0) has norm 5; expected values worked out by hand.
  const ErrorCase cases[] = {
      {"model at zero", 1, 3, {3, 4, 0}, {0, 0, 0}, 1.0},
      {"model exact", 1, 3, {3, 4, 0}, {3, 4, 0}, 0.0},
      {"third parameter off", 1, 3, {3, 4, 0}, {3, 4, 1.25}, 0.25},
      {"sign of the difference", 1, 3, {3, 4, 0}, {3, 4, -1.25}, 0.25},
      // M < P: the stale third model entry and the unmodelled plant one are left out.
      {"fewer model parameters", 1, 2, {3, 4, 12}, {3, 5, 999}, 0.2},
      // M > P: the model's extra parameters have no plant counterpart.
      {"more model parameters", 1, 5, {3, 4, 0}, {0, 4, 0, 100, 100}, 0.6},
      {"diverged estimate", 1, 3, {3, 4, 0}, {1e200, 4, 0}, 2e199},
      {"no model parameter", 1, 0, {3, 4, 0}, {}, kNaN},
      {"plant parameters zero", 1, 3, {0, 0, 0}, {1, 2, 3}, kNaN},
      {"order 3 plant", 3, 7, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1 + std::sqrt(7.0)}, 1.0},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExperimentSetup setup;
    setup.PlantOrder = c.plantOrder;
    setup.ModelParamCount = c.modelParams;
    // Entries are 1-based in the setup, so vector index i goes to slot i + 1.
    for (std::size_t i = 0; i < c.plant.size(); ++i) setup.ObjectTheta[int(i) + 1] = c.plant[i];
    for (std::size_t i = 0; i < c.model.size(); ++i) setup.ModelTheta[int(i) + 1] = c.model[i];
    const double error = ParameterConvergence::RelativeError(setup);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(error)) << error;
    } else {
      EXPECT_DOUBLE_EQ(error, c.expected);
    }
  }
}

struct SettleCase {
  const char* name;
  std::vector<double> errors;  // for k = 0, 1, ...
  std::optional<std::int32_t> coarse;
  std::optional<std::int32_t> fine;
};

// Settling is the first index of the final run of errors below the bound that lasts to the end.
// With 0.5, 0.05, 0.2, 0.05, 0.009, 0.02, 0.009, the coarse run starts at 3 and the fine one at 6.
// Equality with the bound, NaN and infinity all count as not below.
TEST(ParameterConvergenceTest, SettledIsTheStartOfTheLastStretchBelowTheBound) {
  const SettleCase cases[] = {
      {"no iteration", {}, std::nullopt, std::nullopt},
      {"steady descent", {1.0, 0.5, 0.05, 0.005, 0.001}, 2, 3},
      {"below from the start", {0.0, 0.0}, 0, 0},
      {"leaves and comes back", {0.5, 0.05, 0.2, 0.05, 0.009, 0.02, 0.009}, 3, 6},
      {"leaves at the end", {0.05, 0.005, 0.5}, std::nullopt, std::nullopt},
      {"the bound itself is not below", {0.1, 0.01}, 1, std::nullopt},
      {"undefined breaks a stretch", {0.001, kNaN, 0.001}, 2, 2},
      {"undefined at the end", {0.001, kNaN}, std::nullopt, std::nullopt},
      {"infinite", {0.001, std::numeric_limits<double>::infinity()}, std::nullopt, std::nullopt},
  };
  for (const SettleCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterConvergence convergence;
    for (std::size_t k = 0; k < c.errors.size(); ++k) {
      convergence.Add(static_cast<std::int32_t>(k), c.errors[k]);
    }
    EXPECT_EQ(convergence.SettledBelowCoarse(), c.coarse);
    EXPECT_EQ(convergence.SettledBelowFine(), c.fine);
    // With nothing added, LastError reports NaN rather than a number.
    if (c.errors.empty()) {
      EXPECT_TRUE(std::isnan(convergence.LastError()));
    } else {
      const double last = c.errors.back();
      // NaN must be matched by isnan, since NaN == NaN is false.
      EXPECT_TRUE(last == convergence.LastError() ||
                  (std::isnan(last) && std::isnan(convergence.LastError())));
    }
  }
}

// Keeps every iteration's parameters, to check the observer against the
// definition applied to the whole run afterwards.
class ThetaRecorder : public RunObserver {
 public:
  // Records the first five model and plant parameters of each iteration, then feeds the same state
  // to the convergence observer.
  void OnIteration(const ExperimentState& state) override {
    std::vector<double> model, plant;
    for (int i = 1; i <= 5; ++i) {
      model.push_back(state.setup.ModelTheta[i]);
      plant.push_back(state.setup.ObjectTheta[i]);
    }
    models.push_back(model);
    plants.push_back(plant);
    convergence.OnIteration(state);
  }
  std::vector<std::vector<double>> models, plants;
  ParameterConvergence convergence;
};

// The first k from which every error stays below the bound, scanning back from the end.
std::optional<std::int32_t> SettledByScan(const std::vector<double>& errors, double bound) {
  std::optional<std::int32_t> settled;
  // Walks back from the last error and stops at the first that is not below the bound. The negated
  // test also stops on NaN.
  for (std::size_t k = errors.size(); k-- > 0;) {
    if (!(errors[k] < bound)) break;
    settled = static_cast<std::int32_t>(k);
  }
  return settled;
}

TEST(ParameterConvergenceTest, ObserverOfARunMatchesTheWholeRunScanned) {
  // Order-2 plant, model of its structure, each method converging at its own pace.
  struct RunCase {
    Method method;
    double coefficient;
  };
  const RunCase cases[] = {
      {Method::kRls, 1000}, {Method::kKaczmarz, 0.01}, {Method::kGradientQuadratic, 0.5}};
  const double plant[] = {8.65801e-3, 1.7316e-2, 8.65801e-3, 1.72294, -0.74026};
  for (const RunCase& c : cases) {
    SCOPED_TRACE(int(c.method));
    ExperimentState state;
    state.setup.PlantOrder = 2;
    for (int i = 1; i <= 5; ++i) state.setup.ObjectTheta[i] = plant[i - 1];
    state.setup.ModelRightOrder = 3;
    state.setup.ModelLeftOrder = 2;
    state.setup.ModelParamCount = 5;
    state.setup.EstimationMethod = c.method;
    state.setup.Alpha = c.coefficient;
    state.setup.Gamma = c.coefficient;
    // 3000 observations produce 3001 iterations, k = 0 through 3000.
    state.setup.ObservationCount = 3000;
    ThetaRecorder recorder;
    IdentificationRun::Run(state, 4242u, &recorder);

    std::vector<double> errors;
    for (std::size_t k = 0; k < recorder.models.size(); ++k) {
      // The error is recomputed here in long double over all five parameters, since model and
      // plant both have five.
      long double d = 0, p = 0;
      for (int i = 0; i < 5; ++i) {
        const long double diff = (long double)recorder.models[k][i] - recorder.plants[k][i];
        d += diff * diff;
        p += (long double)recorder.plants[k][i] * recorder.plants[k][i];
      }
      errors.push_back(static_cast<double>(std::sqrt(d) / std::sqrt(p)));
    }
    ASSERT_EQ(errors.size(), 3001u);
    // Compared exactly, so the observer must produce the same double as this computation.
    EXPECT_EQ(recorder.convergence.LastError(), errors.back());
    EXPECT_EQ(recorder.convergence.SettledBelowCoarse(), SettledByScan(errors, 0.1));
    EXPECT_EQ(recorder.convergence.SettledBelowFine(), SettledByScan(errors, 0.01));
    // The run is long enough for RLS to settle at least to 10 %.
    if (c.method == Method::kRls) {
      EXPECT_TRUE(recorder.convergence.SettledBelowCoarse().has_value());
    }
  }
}

}  // namespace
}  // namespace talvira

namespace talvira {
namespace {

// One parameter, the plant's 1: the error is |1 - theta|, fed iteration by
// iteration with changes of the plant at 3 and 7.
TEST(ParameterConvergenceTest, MeanAndSettlingAfterEachChange) {
  struct Case {
    const char* name;
    std::vector<double> errors;
    std::optional<std::int32_t> afterFirst, afterSecond;
  };
  const Case cases[] = {
      // Settles 2 after the first change (below from 5), not after the second.
      {"settles, then not",
       {0.5, 0.05, 0.05, 0.5, 0.2, 0.05, 0.05, 0.3, 0.3, 0.3},
       2,
       std::nullopt},
      // Never above 10 % after the first change: 0; the second settles at once too.
      {"never left", {0.5, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.5, 0.05}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExperimentState state;
    state.setup.ModelParamCount = 1;
    // Changes at 3 and 7 are reached. The third, at 50, lies beyond the ten iterations and must
    // not appear among the settlings.
    state.setup.PlantChanges.resize(2);
    state.setup.PlantChanges[0].from = state.setup.PlantChanges[0].to = 3;
    state.setup.PlantChanges[1].from = state.setup.PlantChanges[1].to = 7;
    state.setup.PlantChanges.push_back({});
    state.setup.PlantChanges[2].from = state.setup.PlantChanges[2].to = 50;  // not reached
    state.run.PlantTheta[1] = 1.0;
    ParameterConvergence convergence;
    double sum = 0.0;
    for (std::size_t k = 0; k < c.errors.size(); ++k) {
      state.run.IterationIndex = static_cast<std::int32_t>(k);
      // Setting theta to 1 - error against the plant's 1 makes |1 - theta| exactly the listed
      // error.
      state.setup.ModelTheta[1] = 1.0 - c.errors[k];
      convergence.OnIteration(state);
      sum += c.errors[k];
    }
    // The mean is taken over all ten iterations, regardless of the changes.
    EXPECT_NEAR(convergence.MeanError(), sum / 10, 1e-15);
    const auto settlings = convergence.Settlings();
    ASSERT_EQ(settlings.size(), 2u);
    EXPECT_EQ(settlings[0].at, 3);
    // In the first case, the errors from 3 are 0.5, 0.2, 0.05, 0.05, which settle at 5, two after
    // the change. In the second, the errors after 7 are 0.05, 0.5, 0.05, which settle at 9, also
    // two after.
    EXPECT_EQ(settlings[0].settledAfter, c.afterFirst);
    EXPECT_EQ(settlings[1].at, 7);
    EXPECT_EQ(settlings[1].settledAfter, c.afterSecond);
  }
}

}  // namespace
}  // namespace talvira

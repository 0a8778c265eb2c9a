#include "PlantSchedule.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "IdentificationRun.h"
#include "PlantDiscretisation.h"
#include "SameBits.h"
#include "TrackingRun.h"

namespace talvira {
namespace {

using Field = PlantChangeProblem::Field;
using Kind = PlantChangeProblem::Kind;

Real6 R6(long double value) {
  return Real6::FromLongDouble(value);
}

PlantChange Jump(std::int32_t at, std::optional<long double> gain,
                 std::vector<long double> constants = {}) {
  PlantChange change;
  change.from = at;
  change.to = at;
  change.hasGain = gain.has_value();
  if (gain) change.gain = R6(*gain);
  change.hasTimeConstants = !constants.empty();
  for (std::size_t i = 0; i < constants.size(); ++i) {
    change.timeConstants[static_cast<int>(i) + 1] = R6(constants[i]);
  }
  return change;
}

PlantChange Drift(std::int32_t from, std::int32_t to, std::optional<long double> gain,
                  std::vector<long double> constants = {}) {
  PlantChange change = Jump(from, gain, constants);
  change.drift = true;
  change.to = to;
  return change;
}

// The order-2 plant of TrackingExperiment defined anew with other values,
// discretised by the plant command's own function.
OneBasedArray<double, kPlantCapacity> PlantDefinedWith(long double gain, long double t1,
                                                       long double t2) {
  ExperimentState state = TrackingExperiment(Method::kRls, 0);
  state.setup.PlantGain = R6(gain);
  state.setup.PlantTimeConstants[1] = R6(t1);
  state.setup.PlantTimeConstants[2] = R6(t2);
  PlantDiscretisation::Discretise(state.setup);
  return state.setup.ObjectTheta;
}

// theta*, the plant regressor and the output of every iteration.
class PlantRecorder : public RunObserver {
 public:
  void OnIteration(const ExperimentState& state) override {
    theta.push_back(state.run.PlantTheta);
    regressor.push_back(state.run.ObjectRegressor);
    output.push_back(state.run.ObjectOutput);
  }
  std::vector<OneBasedArray<double, kPlantCapacity>> theta;
  std::vector<OneBasedArray<double, kPlantCapacity>> regressor;
  std::vector<double> output;
};

TEST(PlantScheduleTest, JumpDiscretisesTheNewValuesAsThePlantCommandDoes) {
  ExperimentState state = TrackingExperiment(Method::kRls, 80);
  state.setup.NoiseLevel = 0.0;
  state.setup.PlantChanges = {Jump(50, 3.0L, {0.6L, 0.5L, 0, 0})};
  const ExperimentSetup before = state.setup;
  PlantRecorder recorder;
  IdentificationRun::Run(state, 9u, &recorder);
  const auto jumped = PlantDefinedWith(3.0L, 0.6L, 0.5L);
  ASSERT_FALSE(SameBits(jumped, before.ObjectTheta));
  for (std::size_t k = 0; k < recorder.theta.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(SameBits(recorder.theta[k], k < 50 ? before.ObjectTheta : jumped));
  }
  // The past carries over: y(49) is in the regressor of iteration 50, and the
  // output of iteration 50 is the new plant's on it (noise-free).
  EXPECT_EQ(recorder.regressor[50][4], recorder.output[49]);
  double y = 0.0;
  for (int i = 1; i <= 5; ++i) y += jumped[i] * recorder.regressor[50][i];
  EXPECT_EQ(recorder.output[50], y);
  // The experiment itself still holds the plant it had.
  EXPECT_TRUE(SameBits(state.setup.ObjectTheta, before.ObjectTheta));
  EXPECT_EQ(state.setup.PlantGain, before.PlantGain);
}

TEST(PlantScheduleTest, DriftMovesLinearlyAndEndsOnTheGivenValues) {
  // T1 from 1 to 0.5 over iterations 100..200: 0.75 at 150, exactly.
  ExperimentState state = TrackingExperiment(Method::kRls, 260);
  state.setup.PlantChanges = {Drift(100, 200, std::nullopt, {0.5L, 0.5L, 0, 0})};
  PlantRecorder recorder;
  IdentificationRun::Run(state, 9u, &recorder);
  const auto start = PlantDefinedWith(2.0L, 1.0L, 0.5L);
  const auto middle = PlantDefinedWith(2.0L, 0.75L, 0.5L);
  const auto end = PlantDefinedWith(2.0L, 0.5L, 0.5L);
  struct Case {
    std::size_t k;
    const OneBasedArray<double, kPlantCapacity>* theta;
  };
  const Case cases[] = {{0, &start},    {99, &start}, {100, &start},
                        {150, &middle}, {200, &end},  {260, &end}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    EXPECT_TRUE(SameBits(recorder.theta[c.k], *c.theta));
  }
  // Every iteration between moves the plant on, to the plant command's
  // coefficients for T1 = 1 + (0.5 - 1) (k - 100) / 100 as the dialog would
  // store that extended value.
  for (std::size_t k = 101; k <= 200; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(SameBits(recorder.theta[k], recorder.theta[k - 1]));
    const long double t1 = 1.0L + (0.5L - 1.0L) * (static_cast<long double>(k - 100) / 100.0L);
    EXPECT_TRUE(SameBits(recorder.theta[k], PlantDefinedWith(2.0L, t1, 0.5L)));
  }
}

TEST(PlantScheduleTest, ChangesFollowOneAnotherAndEveryRunStartsAgain) {
  // A gain drift, then a jump of the time constants that keeps that gain.
  ExperimentState state = TrackingExperiment(Method::kRls, 120);
  state.setup.PlantChanges = {Drift(10, 30, 4.0L), Jump(60, std::nullopt, {2.0L, 0.25L, 0, 0})};
  PlantRecorder first, second;
  IdentificationRun::Run(state, 4u, &first);
  IdentificationRun::Run(state, 4u, &second);
  EXPECT_TRUE(SameBits(first.theta[40], PlantDefinedWith(4.0L, 1.0L, 0.5L)));
  EXPECT_TRUE(SameBits(first.theta[120], PlantDefinedWith(4.0L, 2.0L, 0.25L)));
  EXPECT_TRUE(SameBits(first.output, second.output));
  EXPECT_TRUE(SameBits(second.theta[0], PlantDefinedWith(2.0L, 1.0L, 0.5L)));
}

TEST(PlantScheduleTest, CheckNamesTheFirstProblem) {
  struct Case {
    const char* name;
    std::vector<PlantChange> changes;
    std::optional<PlantChangeProblem> problem;  // change, field, time constant, kind
  };
  auto problem = [](std::int32_t change, Field field, Kind kind, int timeConstant = 0) {
    PlantChangeProblem p;
    p.change = change;
    p.field = field;
    p.kind = kind;
    p.timeConstant = timeConstant;
    return std::optional<PlantChangeProblem>(p);
  };
  // The experiment's plant with dT = 0.5 (exact in binary): order 2, N = 1000.
  const Case cases[] = {
      {"none", {}, std::nullopt},
      {"a jump and a drift", {Jump(10, 3.0L), Drift(20, 1000, 1.0L, {2, 1, 0, 0})}, std::nullopt},
      {"before the run", {Jump(-1, 3.0L)}, problem(0, Field::kFrom, Kind::kNegative)},
      {"same iteration twice",
       {Jump(10, 3.0L), Jump(10, 4.0L)},
       problem(1, Field::kFrom, Kind::kNotAfterPrevious)},
      {"out of order",
       {Jump(50, 3.0L), Jump(10, 4.0L)},
       problem(1, Field::kFrom, Kind::kNotAfterPrevious)},
      {"overlapping drifts",
       {Drift(10, 50, 3.0L), Drift(50, 80, 4.0L)},
       problem(1, Field::kFrom, Kind::kNotAfterPrevious)},
      {"jump inside a drift",
       {Drift(10, 50, 3.0L), Jump(30, 4.0L)},
       problem(1, Field::kFrom, Kind::kNotAfterPrevious)},
      {"drift backwards", {Drift(50, 10, 3.0L)}, problem(0, Field::kTo, Kind::kEmptyDrift)},
      {"drift of no length", {Drift(50, 50, 3.0L)}, problem(0, Field::kTo, Kind::kEmptyDrift)},
      {"jump after the run", {Jump(1001, 3.0L)}, problem(0, Field::kFrom, Kind::kBeyondRun)},
      {"drift ending after the run",
       {Drift(900, 1001, 3.0L)},
       problem(0, Field::kTo, Kind::kBeyondRun)},
      {"nothing given",
       {Jump(10, std::nullopt)},
       problem(0, Field::kChange, Kind::kNothingChanged)},
      // 2 T1 + h = 0: the plant dialog's division by zero.
      {"not discretisable",
       {Jump(10, std::nullopt, {-0.25L, 1, 0, 0})},
       problem(0, Field::kTimeConstant, Kind::kNotDiscretisable)},
      // T2 from 0.5 to -1 passes -0.25 on the way.
      {"drift through a refused plant",
       {Drift(10, 90, std::nullopt, {1, -1, 0, 0})},
       problem(0, Field::kTimeConstant, Kind::kDriftNotDiscretisable, 2)},
  };
  ExperimentState state = TrackingExperiment(Method::kRls, 1000);
  state.setup.SamplingStep = 0.5;
  PlantDiscretisation::Discretise(state.setup);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlantSchedule::Check(state.setup, c.changes, 1000), c.problem);
  }
  // Without a known N nothing is beyond the run.
  EXPECT_EQ(PlantSchedule::Check(state.setup, std::vector{Jump(5000, 3.0L)}, std::nullopt),
            std::nullopt);
}

}  // namespace
}  // namespace talvira

// The runner of several methods against single runs of IdentificationRun:
// each outcome is the run alone, bit for bit; a failing method leaves the
// others alone; Cancel stops at the next iteration; progress reaches the total.
#include "MethodRunner.h"
#include "SameBits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "CheckedMath.h"
#include "ErrorMessage.h"
#include "IdentificationRun.h"
#include "ParameterConvergence.h"

namespace talvira {
namespace {

// The order-2 plant of the discretisation example with a model of its structure.
ExperimentState Experiment(std::int32_t observations) {
  ExperimentState state;
  const double plant[] = {8.65801e-3, 1.7316e-2, 8.65801e-3, 1.72294, -0.74026};
  state.setup.PlantOrder = 2;
  for (int i = 1; i <= 5; ++i) state.setup.ObjectTheta[i] = plant[i - 1];
  state.setup.ModelRightOrder = 3;
  state.setup.ModelLeftOrder = 2;
  state.setup.ModelParamCount = 5;
  state.setup.NoiseLevel = 0.01;
  state.setup.ObservationCount = observations;
  return state;
}

// Every method; gradient-quadratic with a step that overflows.
std::vector<MethodChoice> AllMethods() {
  return {{Method::kRls, 1000},
          {Method::kStochasticApproximation, 0.5},
          {Method::kKaczmarz, 0.01},
          {Method::kGradientQuadratic, 1e6},
          {Method::kGradientModulus, 0.001},
          {Method::kSimplifiedQuadratic, 0.05},
          {Method::kSimplifiedModulus, 0.001},
          {Method::kSign, 0.0001}};
}

// What a single run shows its observer.
struct Single : RunObserver {
  void OnIteration(const ExperimentState& state) override {
    const double y = state.run.ObjectOutput;
    const double ym = state.run.ModelOutput;
    outputError.push_back(CheckedMath::Store(std::fabs(static_cast<long double>(y) - ym)));
    convergence.OnIteration(state);
    parameterError.push_back(convergence.LastError());
  }
  std::vector<double> outputError, parameterError;
  ParameterConvergence convergence;
  std::string message;
  ExperimentState state;
};

Single RunAlone(const ExperimentState& experiment, const MethodChoice& choice, std::uint32_t seed) {
  Single single;
  single.state = experiment;
  choice.ApplyTo(single.state.setup);
  single.message = ErrorMessageOf([&] { IdentificationRun::Run(single.state, seed, &single); });
  return single;
}

void ExpectSameAsAlone(const MethodRunner::Outcome& outcome, const Single& alone) {
  const bool completed = alone.message == "no error";
  EXPECT_EQ(outcome.Completed(), completed);
  EXPECT_EQ(outcome.status,
            completed ? MethodRunner::Status::kCompleted : MethodRunner::Status::kFailed);
  if (!completed) {
    EXPECT_EQ(outcome.error, alone.message);
    EXPECT_EQ(outcome.failedAt, alone.state.run.IterationIndex);
  }
  EXPECT_EQ(outcome.iterations, alone.state.run.IterationIndex);
  EXPECT_TRUE(SameBits(outcome.plantOutput, alone.state.run.ObjectOutput));
  EXPECT_TRUE(SameBits(outcome.modelOutput, alone.state.run.ModelOutput));
  EXPECT_TRUE(SameBits(outcome.modelTheta, alone.state.setup.ModelTheta));
  EXPECT_TRUE(SameBits(outcome.relativeError, alone.convergence.LastError()));
  EXPECT_EQ(outcome.settledCoarse, alone.convergence.SettledBelowCoarse());
  EXPECT_EQ(outcome.settledFine, alone.convergence.SettledBelowFine());
}

TEST(MethodRunnerTest, EveryOutcomeEqualsItsRunAloneAndAFailureStopsOnlyItself) {
  constexpr std::uint32_t kSeed = 987654321u;
  const ExperimentState experiment = Experiment(2000);
  for (bool series : {true, false}) {
    SCOPED_TRACE(series ? "with series" : "without series");
    MethodRunner runner(experiment, AllMethods(), kSeed);
    runner.SetSeries(series);
    runner.Run(3);
    ASSERT_TRUE(runner.Finished());
    ASSERT_EQ(runner.Outcomes().size(), AllMethods().size());
    for (std::size_t m = 0; m < AllMethods().size(); ++m) {
      const MethodChoice choice = AllMethods()[m];
      SCOPED_TRACE(MethodTable::Key(choice.method));
      const MethodRunner::Outcome& outcome = runner.Outcomes()[m];
      EXPECT_EQ(outcome.choice.method, choice.method);
      EXPECT_EQ(outcome.choiceIndex, m);
      EXPECT_EQ(outcome.seed, kSeed);
      const Single alone = RunAlone(experiment, choice, kSeed);
      ExpectSameAsAlone(outcome, alone);
      if (series) {
        EXPECT_TRUE(SameBits(outcome.outputError, alone.outputError));
        EXPECT_TRUE(SameBits(outcome.parameterError, alone.parameterError));
      } else {
        EXPECT_TRUE(outcome.outputError.empty());
        EXPECT_TRUE(outcome.parameterError.empty());
      }
    }
    EXPECT_EQ(runner.Outcomes()[3].error, "Floating point overflow");
    EXPECT_EQ(runner.Outcomes()[7].status, MethodRunner::Status::kCompleted);
  }
}

TEST(MethodRunnerTest, ASeedRangeRunsEveryMethodWithEverySeed) {
  constexpr std::uint32_t kFirst = 4294967293u;  // the last three seeds
  constexpr int kSeeds = 3;
  const ExperimentState experiment = Experiment(300);
  const std::vector<MethodChoice> choices = {{Method::kSign, 0.01}, {Method::kRls, 100}};
  MethodRunner kept(experiment, choices, kFirst, kSeeds);
  kept.Run(2);
  ASSERT_EQ(kept.Outcomes().size(), choices.size() * kSeeds);

  // Handed over instead of kept: each run once, from a numbered worker.
  std::mutex mutex;
  std::vector<MethodRunner::Outcome> handed;
  std::atomic<bool> workersInRange{true};
  MethodRunner sunk(experiment, choices, kFirst, kSeeds);
  sunk.SetSink([&](int worker, MethodRunner::Outcome&& outcome) {
    if (worker < 0 || worker >= 2) workersInRange = false;
    const std::lock_guard<std::mutex> lock(mutex);
    handed.push_back(std::move(outcome));
  });
  sunk.Run(2);
  EXPECT_TRUE(workersInRange);
  EXPECT_TRUE(sunk.Outcomes().empty());
  ASSERT_EQ(handed.size(), choices.size() * kSeeds);

  for (int s = 0; s < kSeeds; ++s) {
    for (std::size_t m = 0; m < choices.size(); ++m) {
      const std::uint32_t seed = kFirst + static_cast<std::uint32_t>(s);
      SCOPED_TRACE(std::to_string(seed) + " " + MethodTable::Key(choices[m].method));
      const Single alone = RunAlone(experiment, choices[m], seed);
      const MethodRunner::Outcome& outcome = kept.Outcomes()[s * choices.size() + m];
      EXPECT_EQ(outcome.seed, seed);
      EXPECT_EQ(outcome.choiceIndex, m);
      ExpectSameAsAlone(outcome, alone);
      int found = 0;
      for (const MethodRunner::Outcome& other : handed) {
        if (other.seed == seed && other.choiceIndex == m) {
          ++found;
          ExpectSameAsAlone(other, alone);
        }
      }
      EXPECT_EQ(found, 1);
    }
  }
}

// Records the iterations a run shows and what the runner reports meanwhile.
class Watcher : public MethodRunner::Extra, public RunObserver {
 public:
  RunObserver* Begin(std::size_t choice, std::uint32_t, const ExperimentState&) override {
    if (runner != nullptr) doneAtBegin.push_back(runner->DoneIterations());
    begun.push_back(choice);
    return this;
  }
  void End(std::size_t choice, std::uint32_t, MethodRunner::Status status) override {
    ended.push_back(choice);
    endedAs.push_back(status);
  }
  void OnIteration(const ExperimentState& state) override {
    seen.push_back(state.run.IterationIndex);
    if (runner != nullptr && state.run.IterationIndex == cancelAt) runner->Cancel();
  }

  MethodRunner* runner = nullptr;
  std::int32_t cancelAt = -1;
  std::vector<std::size_t> begun, ended;
  std::vector<MethodRunner::Status> endedAs;
  std::vector<std::int64_t> doneAtBegin;
  std::vector<std::int32_t> seen;
};

TEST(MethodRunnerTest, CancelStopsTheRunAtTheNextIterationAndTheRestDoNotBegin) {
  const ExperimentState experiment = Experiment(100000);
  const std::vector<MethodChoice> choices = {
      {Method::kKaczmarz, 0.01}, {Method::kRls, 1000}, {Method::kSign, 0.01}};
  MethodRunner runner(experiment, choices, 11u);
  Watcher watcher;
  watcher.runner = &runner;
  watcher.cancelAt = 100;
  runner.SetExtra(&watcher);
  int finishedCalls = 0;
  runner.Start(1, [&finishedCalls] { ++finishedCalls; });
  runner.Wait();
  EXPECT_EQ(finishedCalls, 1);
  EXPECT_TRUE(runner.Cancelled());
  // Iterations 0..100 seen, then no more.
  ASSERT_EQ(watcher.seen.size(), 101u);
  EXPECT_EQ(watcher.seen.back(), 100);
  EXPECT_EQ(watcher.begun, std::vector<std::size_t>{0});
  EXPECT_EQ(watcher.ended, std::vector<std::size_t>{0});
  EXPECT_EQ(watcher.endedAs, std::vector<MethodRunner::Status>{MethodRunner::Status::kCancelled});
  ASSERT_EQ(runner.Outcomes().size(), 3u);
  for (const MethodRunner::Outcome& outcome : runner.Outcomes()) {
    EXPECT_EQ(outcome.status, MethodRunner::Status::kCancelled);
    EXPECT_TRUE(outcome.error.empty());
  }
  // Stopped where a run of 100 observations ends: after the update of k = 100.
  ExperimentState shorter = experiment;
  shorter.setup.ObservationCount = 100;
  const Single alone = RunAlone(shorter, choices[0], 11u);
  EXPECT_TRUE(SameBits(runner.Outcomes()[0].modelTheta, alone.state.setup.ModelTheta));
  EXPECT_EQ(runner.Outcomes()[0].iterations, 101);
  // Cancelled runs count as done.
  EXPECT_EQ(runner.DoneIterations(), runner.TotalIterations());
}

TEST(MethodRunnerTest, ProgressCountsEachRunAndReachesTheTotal) {
  constexpr std::int32_t kObservations = 9000;  // beyond two progress strides
  const ExperimentState experiment = Experiment(kObservations);
  const std::vector<MethodChoice> choices = {
      {Method::kRls, 1000}, {Method::kGradientQuadratic, 1e6}, {Method::kSign, 0.01}};
  MethodRunner runner(experiment, choices, 3u);
  Watcher watcher;
  watcher.runner = &runner;
  runner.SetExtra(&watcher);
  EXPECT_EQ(runner.TotalIterations(), 3 * (kObservations + 1));
  runner.Run(1);
  // One thread: each run begins when the ones before it count whole, the
  // failed one included.
  EXPECT_EQ(watcher.doneAtBegin,
            (std::vector<std::int64_t>{0, kObservations + 1, 2 * (kObservations + 1)}));
  EXPECT_EQ(runner.DoneIterations(), runner.TotalIterations());
  EXPECT_EQ(runner.Outcomes()[1].status, MethodRunner::Status::kFailed);
  EXPECT_EQ(runner.Outcomes()[2].status, MethodRunner::Status::kCompleted);
}

// The mean squared output error over the run's last tenth, against the
// squares of the |y - ym| series of the same run: the last ceil((N + 1) / 10)
// iterations, at least the last one.
TEST(MethodRunnerTest, TailMeanSquaredErrorIsTheMeanOverTheLastTenthOfTheRun) {
  struct Case {
    std::int32_t observations;
    std::size_t tail;  // iterations in the last tenth, counted by hand
  };
  const Case cases[] = {{0, 1}, {9, 1}, {10, 2}, {2000, 201}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.observations);
    MethodRunner runner(Experiment(c.observations), {{Method::kGradientModulus, 0.001}}, 5u);
    runner.SetSeries(true);
    runner.Run(1);
    const MethodRunner::Outcome& outcome = runner.Outcomes()[0];
    ASSERT_TRUE(outcome.Completed());
    const std::vector<double>& series = outcome.outputError;
    ASSERT_EQ(series.size(), std::size_t(c.observations) + 1);
    long double sum = 0;
    for (std::size_t k = series.size() - c.tail; k < series.size(); ++k) {
      sum += static_cast<long double>(series[k]) * series[k];
    }
    const double expected = static_cast<double>(sum / c.tail);
    EXPECT_NEAR(static_cast<double>(outcome.tailMeanSquaredError), expected, expected * 1e-12);
    if (c.tail == 1) {
      // One iteration: the square of the last error itself.
      const long double last = static_cast<long double>(outcome.plantOutput) - outcome.modelOutput;
      EXPECT_EQ(outcome.tailMeanSquaredError, last * last);
    }
  }
  // A failed run has none.
  MethodRunner failing(Experiment(2000), {{Method::kGradientQuadratic, 1e6}}, 5u);
  failing.Run(1);
  EXPECT_FALSE(failing.Outcomes()[0].Completed());
  EXPECT_TRUE(std::isnan(failing.Outcomes()[0].tailMeanSquaredError));
}

// A run diverges when its relative parameter error ends above 1 and above
// that of iteration 0; a zero step leaves the parameters where they were.
TEST(MethodRunnerTest, DivergenceAndParametersThatDidNotMove) {
  struct Case {
    const char* name;
    MethodChoice choice;
    bool farStart;  // initial values at 5 times the plant's: error 4 at iteration 0
    bool diverged;
    bool moved;
  };
  const Case cases[] = {
      {"least squares", {Method::kRls, 1000}, false, false, true},
      // Too large a step for the noise: the estimates grow to about 1e170
      // within 200 iterations without overflowing (talvira-batch, 10 seeds).
      {"gradient, step too large", {Method::kGradientQuadratic, 0.5}, false, true, true},
      {"gradient, zero step", {Method::kGradientQuadratic, 0}, false, false, false},
      // Ends at 4 > 1, but no higher than it began.
      {"zero step far from the plant", {Method::kGradientQuadratic, 0}, true, false, false},
      {"least squares, zero ALPHA", {Method::kRls, 0}, false, false, false},
      {"stochastic approximation, zero GAMMA",
       {Method::kStochasticApproximation, 0},
       false,
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExperimentState experiment = Experiment(200);
    if (c.farStart) {
      experiment.setup.InitialValuesGiven = true;
      for (int i = 1; i <= 5; ++i) {
        experiment.setup.ModelTheta[i] = 5 * experiment.setup.ObjectTheta[i];
        experiment.setup.AdjustFlags[i] = 1;
      }
    }
    MethodRunner runner(experiment, {c.choice}, 3u);
    runner.Run(1);
    const MethodRunner::Outcome& outcome = runner.Outcomes()[0];
    ASSERT_TRUE(outcome.Completed()) << outcome.error;
    EXPECT_NEAR(outcome.initialRelativeError, c.farStart ? 4.0 : 1.0, 1e-12);
    EXPECT_EQ(outcome.Diverged(), c.diverged) << outcome.relativeError;
    EXPECT_EQ(outcome.parametersMoved, c.moved);
  }
}

TEST(MethodRunnerTest, NoChoicesFinishAtOnce) {
  MethodRunner runner(Experiment(10), {}, 1u);
  int finishedCalls = 0;
  runner.Start(4, [&finishedCalls] { ++finishedCalls; });
  runner.Wait();
  EXPECT_TRUE(runner.Finished());
  EXPECT_EQ(finishedCalls, 1);
  EXPECT_EQ(runner.TotalIterations(), 0);
  EXPECT_EQ(runner.DoneIterations(), 0);
}

}  // namespace
}  // namespace talvira

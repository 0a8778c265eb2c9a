// The two tracking examples shipped under examples/, run as the batch tool runs
// them: what a student should see on each.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <numeric>
#include <vector>

#include "ExperimentFile.h"
#include "MethodRunner.h"

namespace talvira {
namespace {

struct ExampleRun {
  ExperimentState state;
  std::vector<MethodRunner::Outcome> outcomes;  // rls, rls-forgetting, kalman
};

ExampleRun RunExample(const char* name) {
  QFile file(QStringLiteral(TALVIRA_EXAMPLES_DIR "/") + QLatin1String(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  ExampleRun run;
  const ExperimentFile experiment = ExperimentFile::Load(file.readAll(), run.state);
  MethodRunner runner(run.state, experiment.Methods(), experiment.Seed().value_or(1u));
  runner.SetSeries(true);
  runner.Run(2);
  run.outcomes = runner.Outcomes();
  return run;
}

// The mean relative parameter error over iterations [first, last).
double Mean(const MethodRunner::Outcome& outcome, std::size_t first, std::size_t last) {
  const auto& errors = outcome.parameterError;
  return std::accumulate(errors.begin() + first, errors.begin() + last, 0.0) /
         static_cast<double>(last - first);
}

TEST(TrackingExamplesTest, AfterAJumpLeastSquaresStopsFollowingAndTheOthersFollow) {
  const ExampleRun run = RunExample("gain-and-lag-jump.json");
  ASSERT_EQ(run.outcomes.size(), 3u);
  ASSERT_EQ(run.state.setup.PlantChanges.size(), 1u);
  const auto jump = static_cast<std::size_t>(run.state.setup.PlantChanges[0].from);
  const MethodRunner::Outcome& rls = run.outcomes[0];
  EXPECT_EQ(rls.choice.method, Method::kRls);
  const std::size_t end = rls.parameterError.size();
  for (std::size_t m = 1; m < 3; ++m) {
    const MethodRunner::Outcome& other = run.outcomes[m];
    SCOPED_TRACE(MethodTable::Key(other.choice.method));
    ASSERT_TRUE(other.Completed());
    // Before the jump the designed least squares is at least as accurate...
    EXPECT_LE(Mean(rls, 0, jump), Mean(other, 0, jump));
    // ...after it, its error is at least three times theirs.
    EXPECT_GE(Mean(rls, jump, end), 3 * Mean(other, jump, end));
    EXPECT_TRUE(other.settlings.at(0).settledAfter.has_value());
  }
  EXPECT_FALSE(rls.settlings.at(0).settledAfter.has_value());
}

TEST(TrackingExamplesTest, DuringAndAfterADriftTheForgettingMethodsFollowBetter) {
  const ExampleRun run = RunExample("lag-drift.json");
  ASSERT_EQ(run.outcomes.size(), 3u);
  ASSERT_EQ(run.state.setup.PlantChanges.size(), 1u);
  ASSERT_TRUE(run.state.setup.PlantChanges[0].drift);
  const auto start = static_cast<std::size_t>(run.state.setup.PlantChanges[0].from);
  const MethodRunner::Outcome& rls = run.outcomes[0];
  const std::size_t end = rls.parameterError.size();
  for (std::size_t m = 1; m < 3; ++m) {
    const MethodRunner::Outcome& other = run.outcomes[m];
    SCOPED_TRACE(MethodTable::Key(other.choice.method));
    ASSERT_TRUE(other.Completed());
    EXPECT_LT(2 * Mean(other, start, end), Mean(rls, start, end));
    EXPECT_LT(other.meanRelativeError, rls.meanRelativeError);
  }
}

}  // namespace
}  // namespace talvira

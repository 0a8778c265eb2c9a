/*
 * Runs a list of methods with one seed through a MethodRunner and turns each outcome into the JSON
 * object the batch tool prints. When CSV targets are given, a CsvRows extra is set on the runner.
 * Its Begin opens a method's target and builds a CsvWriter as that run's observer. Its End
 * finishes or abandons the target and keeps any write error, which RunAll attaches to the outcome.
 * RunAll has the Interruption watch the runner only while Run executes, and Report nulls the
 * figures that a failed or cancelled run cannot give.
 */
#include "MethodRun.h"

#include <QJsonArray>
#include <cmath>
#include <optional>

#include "CsvTarget.h"
#include "CsvWriter.h"
#include "Interruption.h"

namespace talvira {

namespace {

// Writes each method's rows to its own target: each method runs once, on one
// thread, so its writer and target are touched by that thread only.
class CsvRows : public MethodRunner::Extra {
 public:
  // writers_ and errors_ get one slot per target, indexed by choice. targets_ is a reference, so
  // the vector passed in must outlive the runs and must not be resized while they go on, since
  // each writer's lambda holds a reference to one of its elements.
  explicit CsvRows(std::vector<CsvTarget>& targets)
      : targets_(targets), writers_(targets.size()), errors_(targets.size()) {}

  // Called when a method's run starts: builds that choice's writer over its target and hands it
  // back as the run's observer.
  RunObserver* Begin(std::size_t choice, std::uint32_t, const ExperimentState& state) override {
    CsvTarget& target = targets_[choice];
    std::optional<CsvWriter>& writer = writers_[choice];
    // Example of the plant columns: with PlantOrder 2 and at least one plant change, 2*2+1 = 5
    // columns; with no change, 0.
    writer.emplace(
        [&target](const char* data, std::size_t size) { return target.Write(data, size); },
        state.setup.ModelParamCount,
        // The plant's columns only when it changes: other files stay as they were.
        state.setup.PlantChanges.empty() ? 0 : 2 * state.setup.PlantOrder + 1);
    // The header goes out only when Open reports success; the writer is returned either way.
    if (target.Open()) writer->WriteHeader();
    return &*writer;
  }

  void End(std::size_t choice, std::uint32_t, MethodRunner::Status status) override {
    // A run stopped by a signal has no rows worth an earlier file's place.
    if (status == MethodRunner::Status::kCancelled) {
      targets_[choice].Abandon();
      return;
    }
    // Finish runs only if Flush succeeded. Either failure stores the target's ErrorText, which
    // RunAll reports as the outcome's outputError.
    if (!(writers_[choice]->Flush() && targets_[choice].Finish())) {
      errors_[choice] = targets_[choice].ErrorText();
    }
  }

  // Empty when that choice's rows were written and finished without error.
  const QString& Error(std::size_t choice) const { return errors_[choice]; }

 private:
  std::vector<CsvTarget>& targets_;
  std::vector<std::optional<CsvWriter>> writers_;
  std::vector<QString> errors_;
};

// JSON has no NaN or infinity, so a non-finite figure is written as null.
QJsonValue Number(double value) {
  return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

// Null when there is no iteration to report.
QJsonValue Iteration(const std::optional<std::int32_t>& k) {
  return k ? QJsonValue(*k) : QJsonValue(QJsonValue::Null);
}

}  // namespace

std::vector<MethodRun::Outcome> MethodRun::RunAll(const ExperimentState& experiment,
                                                  const std::vector<MethodChoice>& choices,
                                                  std::uint32_t seed,
                                                  std::vector<CsvTarget>& targets, int jobs,
                                                  Interruption* interruption) {
  MethodRunner runner(experiment, choices, seed);
  std::optional<CsvRows> rows;
  // Without targets no extra is set and no rows are written, and each outcome's outputError stays
  // empty.
  if (!targets.empty()) {
    rows.emplace(targets);
    runner.SetExtra(&*rows);
  }
  // The runner is watched only while Run executes, so a signal handler never cancels a runner that
  // has gone out of scope.
  if (interruption != nullptr) interruption->Watch(&runner);
  runner.Run(jobs);
  if (interruption != nullptr) interruption->Watch(nullptr);
  std::vector<Outcome> outcomes;
  // Outcomes are moved out of the runner, and choiceIndex picks the matching CSV error, since the
  // errors are indexed by choice.
  for (MethodRunner::Outcome& run : runner.Outcomes()) {
    const std::size_t choice = run.choiceIndex;
    outcomes.push_back({std::move(run), rows ? rows->Error(choice) : QString()});
  }
  return outcomes;
}

QJsonObject MethodRun::Report(const Outcome& outcome, const ExperimentSetup& setup) {
  const MethodRunner::Outcome& run = outcome.run;
  // A cancelled run counts as failed too, so every figure below is null for it; cancelled changes
  // only the error text and the failed_at iteration.
  const bool failed = run.status != MethodRunner::Status::kCompleted;
  const bool cancelled = run.status == MethodRunner::Status::kCancelled;
  QJsonArray plantTheta;
  // Theta arrays are indexed from 1: PlantOrder 2 gives entries 1..5. The plant's values are
  // appended as they are, and the model's go through Number.
  for (int i = 1; i <= 2 * setup.PlantOrder + 1; ++i) plantTheta.append(setup.ObjectTheta[i]);
  QJsonArray modelTheta;
  for (int i = 1; i <= setup.ModelParamCount; ++i) modelTheta.append(Number(run.modelTheta[i]));
  // Error of the last iteration: plantOutput 1.5 and modelOutput 1.0 give 0.5, reported squared as
  // 0.25.
  const double finalError = run.plantOutput - run.modelOutput;
  const QJsonValue none(QJsonValue::Null);
  QJsonObject report;
  report.insert(QStringLiteral("plant_theta"), plantTheta);
  report.insert(QStringLiteral("model_theta"), modelTheta);
  report.insert(QStringLiteral("iterations"), run.iterations);
  report.insert(QStringLiteral("final_squared_error"),
                failed ? none : Number(finalError * finalError));
  report.insert(QStringLiteral("seed"), static_cast<qint64>(run.seed));
  // A run stopped by a signal failed where it stopped, with that as its error.
  report.insert(QStringLiteral("error"),
                failed ? QJsonValue(cancelled ? QStringLiteral("interrupted")
                                              : QString::fromStdString(run.error))
                       : none);
  // A cancelled run reports the iteration count where it stopped in place of failedAt.
  report.insert(QStringLiteral("failed_at"),
                failed ? QJsonValue(cancelled ? run.iterations : run.failedAt) : none);
  report.insert(QStringLiteral("output_error"),
                outcome.outputError.isEmpty() ? none : QJsonValue(outcome.outputError));
  report.insert(QStringLiteral("relative_parameter_error"),
                failed ? none : Number(run.relativeError));
  report.insert(QStringLiteral("settled_10pct_at"), failed ? none : Iteration(run.settledCoarse));
  report.insert(QStringLiteral("settled_1pct_at"), failed ? none : Iteration(run.settledFine));
  report.insert(QStringLiteral("mean_relative_parameter_error"),
                failed ? none : Number(run.meanRelativeError));
  // Only with plant changes: the plant's final parameters, and for each settling the run recorded,
  // its iteration and its settled_10pct_after figure, which is null after a failure.
  if (!setup.PlantChanges.empty()) {
    QJsonArray finalPlant;
    for (int i = 1; i <= 2 * setup.PlantOrder + 1; ++i) finalPlant.append(run.plantTheta[i]);
    report.insert(QStringLiteral("final_plant_theta"), finalPlant);
    QJsonArray changes;
    for (const ParameterConvergence::Settling& settling : run.settlings) {
      changes.append(QJsonObject{{QStringLiteral("at"), settling.at},
                                 {QStringLiteral("settled_10pct_after"),
                                  failed ? none : Iteration(settling.settledAfter)}});
    }
    report.insert(QStringLiteral("plant_changes"), changes);
  }
  return report;
}

}  // namespace talvira

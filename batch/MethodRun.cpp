#include "MethodRun.h"

#include <QJsonArray>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "CsvTarget.h"
#include "CsvWriter.h"
#include "FloatError.h"
#include "IdentificationRun.h"
#include "ParameterConvergence.h"

namespace talvira {

namespace {

// Both observers of a run: the convergence figures and, if asked, the rows.
class RunObservers : public RunObserver {
 public:
  explicit RunObservers(CsvWriter* csv) : csv_(csv) {}
  void OnIteration(const ExperimentState& state) override {
    convergence_.OnIteration(state);
    if (csv_ != nullptr) csv_->OnIteration(state);
  }
  const ParameterConvergence& Convergence() const { return convergence_; }

 private:
  ParameterConvergence convergence_;
  CsvWriter* csv_;
};

QJsonValue Number(double value) {
  return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

QJsonValue Iteration(const std::optional<std::int32_t>& k) {
  return k ? QJsonValue(*k) : QJsonValue(QJsonValue::Null);
}

}  // namespace

MethodRun::Outcome MethodRun::Run(const ExperimentState& experiment,
                                  const ExperimentFile::MethodChoice& choice, std::uint32_t seed,
                                  CsvTarget* csv) {
  // The state is large enough to keep off a worker thread's stack.
  auto state = std::make_unique<ExperimentState>(experiment);
  ExperimentFile::Apply(choice, state->setup);
  Outcome outcome;
  outcome.method = choice.method;
  outcome.seed = seed;

  std::optional<CsvWriter> writer;
  if (csv != nullptr) {
    writer.emplace([csv](const char* data, std::size_t size) { return csv->Write(data, size); },
                   state->setup.ModelParamCount);
    if (csv->Open()) writer->WriteHeader();
  }
  RunObservers observers(writer ? &*writer : nullptr);
  try {
    IdentificationRun::Run(*state, seed, &observers);
  } catch (const FloatError& fault) {
    outcome.error = fault.what();
    outcome.failedAt = state->run.IterationIndex;
  }
  if (csv != nullptr && !(writer->Flush() && csv->Finish())) outcome.outputError = csv->ErrorText();

  const ExperimentSetup& setup = state->setup;
  outcome.iterations = state->run.IterationIndex;
  for (int i = 1; i <= setup.ModelParamCount; ++i)
    outcome.modelTheta.push_back(setup.ModelTheta[i]);
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  if (outcome.error) {
    outcome.finalSquaredError = kNone;
    outcome.relativeParameterError = kNone;
  } else {
    const double finalError = state->run.ObjectOutput - state->run.ModelOutput;
    outcome.finalSquaredError = finalError * finalError;
    const ParameterConvergence& convergence = observers.Convergence();
    outcome.relativeParameterError = convergence.LastError();
    outcome.settled10 = convergence.SettledBelowCoarse();
    outcome.settled1 = convergence.SettledBelowFine();
  }
  return outcome;
}

QJsonObject MethodRun::Report(const Outcome& outcome, const ExperimentSetup& setup) {
  QJsonArray plantTheta;
  for (int i = 1; i <= 2 * setup.PlantOrder + 1; ++i) plantTheta.append(setup.ObjectTheta[i]);
  QJsonArray modelTheta;
  for (double theta : outcome.modelTheta) modelTheta.append(Number(theta));
  const QJsonValue none(QJsonValue::Null);
  QJsonObject report;
  report.insert(QStringLiteral("plant_theta"), plantTheta);
  report.insert(QStringLiteral("model_theta"), modelTheta);
  report.insert(QStringLiteral("iterations"), outcome.iterations);
  report.insert(QStringLiteral("final_squared_error"), Number(outcome.finalSquaredError));
  report.insert(QStringLiteral("seed"), static_cast<qint64>(outcome.seed));
  report.insert(QStringLiteral("error"),
                outcome.error ? QJsonValue(QString::fromStdString(*outcome.error)) : none);
  report.insert(QStringLiteral("failed_at"), outcome.error ? QJsonValue(outcome.failedAt) : none);
  report.insert(QStringLiteral("output_error"),
                outcome.outputError.isEmpty() ? none : QJsonValue(outcome.outputError));
  report.insert(QStringLiteral("relative_parameter_error"), Number(outcome.relativeParameterError));
  report.insert(QStringLiteral("settled_10pct_at"), Iteration(outcome.settled10));
  report.insert(QStringLiteral("settled_1pct_at"), Iteration(outcome.settled1));
  return report;
}

}  // namespace talvira

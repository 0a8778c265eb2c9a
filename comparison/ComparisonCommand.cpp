#include "ComparisonCommand.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTimer>

#include "AlphaPrompt.h"
#include "CompareDialog.h"
#include "ErrorBox.h"
#include "FloatError.h"
#include "GammaPrompt.h"
#include "MethodComparisonWindow.h"
#include "MethodRunner.h"
#include "ObservationsPrompt.h"
#include "RunCommand.h"
#include "ScopeExit.h"

namespace talvira {

namespace {

constexpr int kProgressSteps = 1000;
constexpr int kProgressIntervalMs = 50;

}  // namespace

ComparisonCommand::ComparisonCommand(ExperimentState& state, CompareDialog& dialog,
                                     MethodComparisonWindow& window, RunCommand& runCommand,
                                     ObservationsPrompt& observationsPrompt,
                                     GammaPrompt& gammaPrompt, AlphaPrompt& alphaPrompt)
    : state_(state),
      dialog_(dialog),
      window_(window),
      runCommand_(runCommand),
      observationsPrompt_(observationsPrompt),
      gammaPrompt_(gammaPrompt),
      alphaPrompt_(alphaPrompt),
      threadCount_(MethodRunner::DefaultThreadCount()) {
  window_.SetRepeatHandler([this](int row) { Repeat(row); });
}

ComparisonCommand::~ComparisonCommand() = default;

void ComparisonCommand::CheckSetup() const {
  const ExperimentSetup& setup = state_.setup;
  if (setup.PlantOrder < 1 || setup.PlantOrder > kMaxPlantOrder) {
    throw ProgramError(tr("Объект не задан. Сначала задайте объект командой «ОБЪЕКТ», затем "
                          "повторите сравнение.")
                           .toStdString());
  }
  if (setup.ModelParamCount < 0 || setup.ModelParamCount > kModelCapacity) {
    throw ProgramError(
        tr("Число параметров модели должно быть от 0 до 20. Задайте модель заново.").toStdString());
  }
}

void ComparisonCommand::Execute() {
  CheckSetup();
  if (!dialog_.Ask(state_.setup)) {
    return;
  }
  const std::vector<MethodChoice> choices = dialog_.Choices();
  const std::int32_t observations = dialog_.Observations();
  if (observations > RunCommand::kMaxObservations) {
    throw ProgramError(
        tr("Количество наблюдений не должно превышать 1000000: графики хранят каждую точку")
            .toStdString());
  }
  const std::uint32_t seed = dialog_.Seed();
  coefficientTexts_.clear();
  for (const MethodChoice& choice : choices) {
    coefficientTexts_.append(dialog_.CoefficientField(choice.method)->text());
  }

  // Every run starts from the experiment in force with the dialog's count; the
  // experiment itself is left as it is.
  ExperimentState experiment = state_;
  experiment.setup.ObservationCount = observations;
  runner_ = std::make_unique<MethodRunner>(experiment, choices, seed);
  runner_->SetSeries(true);
  // The window's charts share the runs' buffers: both go when it closes.
  const ScopeExit release([this] {
    window_.Clear();
    runner_.reset();
  });
  if (!RunWithProgress(*runner_)) {
    return;
  }
  window_.Fill(*runner_, coefficientTexts_);
  window_.ShowModal();
}

bool ComparisonCommand::RunWithProgress(MethodRunner& runner) {
  QProgressDialog progress(
      tr("Сравнение методов: %1 × %2 итераций…")
          .arg(runner.Choices().size())
          .arg(static_cast<qlonglong>(runner.Experiment().setup.ObservationCount) + 1),
      QStringLiteral("Cancel"), 0, kProgressSteps, dialog_.parentWidget());
  progress.setObjectName(QStringLiteral("ComparisonProgress"));
  progress.setWindowTitle(tr("Сравнение методов оценки"));
  progress.setWindowModality(Qt::ApplicationModal);
  // Shown only when the runs take a while: a short comparison goes straight to its window.
  progress.setMinimumDuration(progressDelayMs_);
  progress.setAutoReset(false);
  progress.setAutoClose(false);
  progress.setValue(0);

  QEventLoop loop;
  QTimer timer;
  // Cancelled, the dialog is hidden; a later setValue would show it again.
  QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&runner, &timer] {
    timer.stop();
    runner.Cancel();
  });
  QObject::connect(&timer, &QTimer::timeout, &progress, [&runner, &progress] {
    const std::int64_t total = runner.TotalIterations();
    if (total > 0) {
      progress.setValue(static_cast<int>(runner.DoneIterations() * kProgressSteps / total));
    }
  });
  timer.start(kProgressIntervalMs);
  // Called on a worker thread: the loop ends on this one.
  runner.Start(threadCount_, [&loop] {
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  runner.Wait();
  timer.stop();
  progress.hide();
  return !runner.Cancelled();
}

void ComparisonCommand::Repeat(int row) {
  if (!runner_ || row < 0 || row >= static_cast<int>(runner_->Outcomes().size())) {
    return;
  }
  const MethodChoice choice = runner_->Outcomes()[row].choice;
  const std::uint32_t seed = runner_->Seed();
  ExperimentSetup& setup = state_.setup;
  setup.EstimationMethod = choice.method;
  // With given initial values a run goes on from the estimates in force: the
  // comparison's starting point is put back so that every row can be repeated.
  setup.ModelTheta = runner_->Experiment().setup.ModelTheta;
  setup.AdjustFlags = runner_->Experiment().setup.AdjustFlags;
  observationsPrompt_.ValueField()->setText(
      QString::number(runner_->Experiment().setup.ObservationCount));
  PromptDialog& coefficientPrompt = MethodTable::TakesAlpha(choice.method)
                                        ? static_cast<PromptDialog&>(alphaPrompt_)
                                        : gammaPrompt_;
  coefficientPrompt.ValueField()->setText(coefficientTexts_.value(row));
  ErrorBox::Guard(&window_, [this, seed] { runCommand_.ExecuteWithSeed(seed); });
}

}  // namespace talvira

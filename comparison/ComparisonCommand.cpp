#include "ComparisonCommand.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "AlphaPrompt.h"
#include "CompareDialog.h"
#include "ComparisonChart.h"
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

void ComparisonCommand::FillCoefficients() {
  if (!coefficientsFilled_) {
    coefficientsFilled_ = true;
    for (const MethodEntry& entry : MethodTable::All()) {
      dialog_.SetChoice(
          settings_.Choice(entry.id).value_or(CompareDialog::DefaultChoice(entry.id)));
    }
  }
  // A run of "РЕШЕНИЕ" since: its coefficient is the one last used for its method.
  if (const std::optional<ExperimentSetup>& run = state_.record.LastRunStart) {
    MethodChoice choice{run->EstimationMethod,
                        MethodTable::TakesAlpha(run->EstimationMethod) ? run->Alpha : run->Gamma};
    choice.lambda = run->Lambda;
    choice.traceLimit = run->TraceLimit;
    choice.driftVariance = run->DriftVariance;
    choice.noiseVariance = run->NoiseVariance;
    const RunSeen seen{state_.record.Seed, choice.method, choice.coefficient};
    if (seen != runSeen_) {
      runSeen_ = seen;
      dialog_.SetChoice(choice);
      settings_.SetChoice(choice);
    }
  }
}

bool ComparisonCommand::AskWhereItWas() {
  if (const std::optional<QPoint> position = settings_.DialogPosition()) {
    // Kept on the screen, whichever screen the program starts on now.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      const QSize size = dialog_.frameGeometry().size();
      dialog_.SetScreenPosition(
          QPoint(std::clamp(position->x(), area.left(),
                            std::max(area.left(), area.right() - size.width())),
                 std::clamp(position->y(), area.top(),
                            std::max(area.top(), area.bottom() - size.height()))));
    }
  }
  const bool confirmed = dialog_.Ask(state_.setup);
  settings_.SetDialogPosition(dialog_.frameGeometry().topLeft());
  return confirmed;
}

void ComparisonCommand::ShowWindow() {
  window_.SetLogarithmic(settings_.Logarithmic(QStringLiteral("Output")).value_or(false),
                         settings_.Logarithmic(QStringLiteral("Parameter")).value_or(true));
  window_.ShowModal(settings_.WindowGeometry());
  settings_.SetWindowGeometry(window_.saveGeometry());
  settings_.SetLogarithmic(QStringLiteral("Output"), window_.OutputErrorChart()->Logarithmic());
  settings_.SetLogarithmic(QStringLiteral("Parameter"),
                           window_.ParameterErrorChart()->Logarithmic());
}

void ComparisonCommand::Execute() {
  CheckSetup();
  FillCoefficients();
  if (!AskWhereItWas()) {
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
  // Every entry is good: the coefficients are the ones last used.
  for (const MethodChoice& choice : choices) {
    settings_.SetChoice(choice);
  }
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
  ShowWindow();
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
  // The method with all its coefficients (λ, q, r included); the prompts then
  // ask for ALPHA or GAMMA as for any run.
  choice.ApplyTo(setup);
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

/*
 * Runs the experiment command: it checks that plant and model are set, asks for N, then GAMMA or
 * ALPHA and, once the tracking prompts are attached, the further coefficients, then collects a run
 * and shows it until no repeat is requested. A failed check throws ProgramError and ends the
 * command. A cancel in any coefficient prompt goes back to the observations prompt, and a cancel
 * there ends the command. The seed is chosen once per command and reused for every repeat. Before
 * each repeat the setup is put back to its state at the start.
 */
#include "RunCommand.h"

#include <QCoreApplication>
#include <QLineEdit>

#include "AlphaPrompt.h"
#include "DecimalSeparator.h"
#include "DriftVariancePrompt.h"
#include "FloatError.h"
#include "GammaPrompt.h"
#include "LambdaPrompt.h"
#include "MethodTable.h"
#include "NoiseVariancePrompt.h"
#include "NumberFormat.h"
#include "ObservationsPrompt.h"
#include "PlantChangeText.h"
#include "PlantSchedule.h"
#include "RandomGenerator.h"
#include "ResultsWindow.h"
#include "RunCollector.h"
#include "TraceLimitPrompt.h"

namespace talvira {

RunCommand::RunCommand(ExperimentState& state, ObservationsPrompt& observationsPrompt,
                       ResultsWindow& resultsWindow, GammaPrompt& gammaPrompt,
                       AlphaPrompt& alphaPrompt)
    : state_(state),
      observationsPrompt_(observationsPrompt),
      resultsWindow_(resultsWindow),
      gammaPrompt_(gammaPrompt),
      alphaPrompt_(alphaPrompt),
      seedSource_(&RandomGenerator::ClockSeed) {}

void RunCommand::SetSeedSource(std::function<std::uint32_t()> seedSource) {
  seedSource_ = std::move(seedSource);
}

void RunCommand::Execute() {
  Run(std::nullopt);
}

void RunCommand::ExecuteWithSeed(std::uint32_t seed) {
  Run(seed);
}

// CheckSetup throws before any dialog shows; when AskParameters returns false the command was
// cancelled, so nothing runs and no seed or start is recorded.
void RunCommand::Run(std::optional<std::uint32_t> seed) {
  CheckSetup();
  if (!AskParameters()) {
    return;
  }
  RunAndShow(seed);
}

void RunCommand::CheckSetup() const {
  const ExperimentSetup& setup = state_.setup;
  if (setup.PlantOrder < 1 || setup.PlantOrder > kMaxPlantOrder) {
    throw ProgramError(tr("Объект не задан. Сначала задайте объект командой «ОБЪЕКТ», затем "
                          "повторите «РЕШЕНИЕ».")
                           .toStdString());
  }
  // After a new order was taken and the plant dialog then cancelled or
  // failed, the coefficients are those of another order: a run would read
  // them as a plant they do not describe.
  if (setup.ThetaPlantOrder != setup.PlantOrder) {
    throw ProgramError(tr("Коэффициенты объекта не вычислены для порядка %1. Задайте объект "
                          "заново командой «ОБЪЕКТ», затем повторите «РЕШЕНИЕ».")
                           .arg(setup.PlantOrder)
                           .toStdString());
  }
  if (setup.ModelParamCount < 0 || setup.ModelParamCount > kModelCapacity) {
    throw ProgramError(
        tr("Число параметров модели должно быть от 0 до 20. Задайте модель заново.").toStdString());
  }
}

bool RunCommand::AskParameters() {
  ExperimentSetup& setup = state_.setup;
  for (;;) {
    resultsWindow_.ClearTransientChart();
    if (!observationsPrompt_.ShowModal()) {
      return false;
    }
    const std::int32_t count = NumberFormat::ParseInteger(observationsPrompt_.Text().toStdString());
    // Only the upper bound is checked here; for example 1000001 throws before ObservationCount is
    // touched.
    if (count > kMaxObservations) {
      throw ProgramError(
          tr("Количество наблюдений не должно превышать 1000000: графики хранят каждую точку")
              .toStdString());
    }
    // N is stored before CheckPlantChanges because that check reads it; an N whose schedule fails
    // stays stored when the message ends the command.
    setup.ObservationCount = count;
    CheckPlantChanges();
    // Cancel in either coefficient dialog goes back to the observations dialog.
    if (!MethodTable::TakesAlpha(setup.EstimationMethod)) {
      if (AskCoefficient(gammaPrompt_, setup.Gamma)) {
        return true;
      }
    } else if (AskCoefficient(alphaPrompt_, setup.Alpha) && AskTrackingCoefficients()) {
      return true;
    }
  }
}

namespace {

// Shows a prompt filled with the value last used (empty for none, where an
// empty field is allowed) and reads the number typed into `value`, or none for
// an allowed empty field. false when cancelled.
bool AskValue(PromptDialog& dialog, double last, bool emptyIsNone, std::optional<double>& value) {
  // The separator is read once, so the prefilled text and the parse use the same one; with
  // emptyIsNone a last value of 0 shows as an empty field.
  const char separator = DecimalSeparator::Current();
  dialog.ValueField()->setText(
      emptyIsNone && last == 0 ? QString()
                               : QString::fromStdString(NumberFormat::General(last, separator)));
  if (!dialog.ShowModal()) {
    return false;
  }
  const QString text = dialog.Text().trimmed();
  if (emptyIsNone && text.isEmpty()) {
    value.reset();
  } else {
    value = NumberFormat::ParseDouble(dialog.Text().toStdString(), separator);
  }
  return true;
}

}  // namespace

bool RunCommand::AskTrackingCoefficients() {
  // With no prompts attached this returns true, and the run uses the values the setup already
  // holds.
  if (!trackingPrompts_) {
    return true;
  }
  ExperimentSetup& setup = state_.setup;
  std::optional<double> value;
  if (setup.EstimationMethod == Method::kRlsForgetting) {
    if (!AskValue(trackingPrompts_->lambda, setup.Lambda, false, value)) {
      return false;
    }
    // With emptyIsNone false a confirmed prompt always sets value, so it can be dereferenced here.
    if (!MethodChoice::LambdaAccepted(*value)) {
      throw ProgramError(
          tr("Коэффициент забывания ЛЯМБДА должен быть больше 0 и не больше 1").toStdString());
    }
    // Lambda is stored before the trace-limit prompt, so a cancel there still keeps the new
    // lambda.
    setup.Lambda = *value;
    if (!AskValue(trackingPrompts_->traceLimit, setup.TraceLimit, true, value)) {
      return false;
    }
    if (value && !MethodChoice::TraceLimitAccepted(*value)) {
      throw ProgramError(
          tr("Предел следа P должен быть больше 0; пустое поле: без предела").toStdString());
    }
    // No limit is stored as 0, and AskValue shows 0 back as an empty field at the next showing.
    setup.TraceLimit = value.value_or(0);
  } else if (setup.EstimationMethod == Method::kKalman) {
    if (!AskValue(trackingPrompts_->driftVariance, setup.DriftVariance, false, value)) {
      return false;
    }
    if (!MethodChoice::DriftVarianceAccepted(*value)) {
      throw ProgramError(tr("Дисперсия дрейфа q не может быть меньше 0").toStdString());
    }
    // As with lambda, q is kept even if the r prompt is then cancelled.
    setup.DriftVariance = *value;
    if (!AskValue(trackingPrompts_->noiseVariance, setup.NoiseVariance, false, value)) {
      return false;
    }
    if (!MethodChoice::NoiseVarianceAccepted(*value)) {
      throw ProgramError(tr("Дисперсия помехи r должна быть больше 0").toStdString());
    }
    setup.NoiseVariance = *value;
  }
  return true;
}

// Throws for the change that PlantSchedule::Check reports; its index is shown 1-based, so index 0
// reads as change 1.
void RunCommand::CheckPlantChanges() const {
  const ExperimentSetup& setup = state_.setup;
  const std::optional<PlantChangeProblem> problem =
      PlantSchedule::Check(setup, setup.PlantChanges, setup.ObservationCount);
  if (!problem) {
    return;
  }
  const PlantChange& change = setup.PlantChanges[static_cast<std::size_t>(problem->change)];
  throw ProgramError(
      tr("Изменение объекта %1 (итерация %2): %3. Исправьте его командой «Изменения объекта во "
         "времени…» или задайте другое количество наблюдений")
          .arg(problem->change + 1)
          .arg(PlantChangeText::Iteration(change),
               PlantChangeText::Reason(*problem, setup.PlantChanges, setup.ObservationCount))
          .toStdString());
}

// The coefficient is written only after OK; a parse failure throws from ParseDouble and leaves it
// unchanged.
bool RunCommand::AskCoefficient(PromptDialog& dialog, double& coefficient) {
  if (!dialog.ShowModal()) {
    return false;
  }
  coefficient = NumberFormat::ParseDouble(dialog.Text().toStdString(), DecimalSeparator::Current());
  return true;
}

void RunCommand::RunAndShow(std::optional<std::uint32_t> seed) {
  RunRecord& record = state_.record;
  // Precedence is the explicit seed, then the seed given with the experiment, then the seed
  // source. TakeGivenSeed is called on every run, even when an explicit seed wins.
  const std::optional<std::uint32_t> given = record.TakeGivenSeed();
  const std::uint32_t runSeed = seed ? *seed : given ? *given : seedSource_();
  // "Повторить с тем же зерном" starts again from the settings of this start,
  // the model's initial values included.
  const ExperimentSetup start = state_.setup;
  record.Seed = runSeed;
  record.LastRunStart = start;
  for (;;) {
    {
      const RunCollector run = RunCollector::Collect(state_, runSeed);
      resultsWindow_.ShowRun(run, runSeed);
    }
    if (!resultsWindow_.TakeRepeatRequest()) {
      return;
    }
    // The setup is reset to the start copy, so a repeat runs with the same seed from the same
    // settings.
    state_.setup = start;
    resultsWindow_.ClearTransientChart();
  }
}

}  // namespace talvira

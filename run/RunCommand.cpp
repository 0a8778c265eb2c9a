#include "RunCommand.h"

#include <QCoreApplication>

#include "QCustomPlotInclude.h"

#include "AlphaPrompt.h"
#include "ComparisonTable.h"
#include "DecimalSeparator.h"
#include "FloatError.h"
#include "GammaPrompt.h"
#include "IdentificationRun.h"
#include "MethodTable.h"
#include "NumberFormat.h"
#include "ObservationsPrompt.h"
#include "RandomGenerator.h"
#include "ResultChart.h"
#include "ResultsWindow.h"
#include "RunCollector.h"
#include "ScopeExit.h"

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
  CheckSetup();
  if (!AskParameters()) {
    return;
  }
  RunAndShow();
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
    if (count > kMaxObservations) {
      throw ProgramError(
          tr("Количество наблюдений не должно превышать 1000000: графики хранят каждую точку")
              .toStdString());
    }
    setup.ObservationCount = count;
    // Cancel in either coefficient dialog goes back to the observations dialog.
    if (!MethodTable::TakesAlpha(setup.EstimationMethod)) {
      if (AskCoefficient(gammaPrompt_, setup.Gamma)) {
        return true;
      }
    } else if (AskCoefficient(alphaPrompt_, setup.Alpha)) {
      return true;
    }
  }
}

bool RunCommand::AskCoefficient(PromptDialog& dialog, double& coefficient) {
  if (!dialog.ShowModal()) {
    return false;
  }
  coefficient = NumberFormat::ParseDouble(dialog.Text().toStdString(), DecimalSeparator::Current());
  return true;
}

void RunCommand::SetExperimentSeed(std::optional<std::uint32_t> seed) {
  seed_ = seed;
  seedForNextRun_ = seed.has_value();
  lastRunStart_.reset();
}

void RunCommand::RunAndShow() {
  const std::uint32_t seed = seedForNextRun_ ? *seed_ : seedSource_();
  seedForNextRun_ = false;
  seed_ = seed;
  // "Повторить с тем же зерном" starts again from the settings of this start,
  // the model's initial values included.
  const ExperimentSetup start = state_.setup;
  lastRunStart_ = start;
  for (;;) {
    RunOnce(seed);
    if (!resultsWindow_.TakeRepeatRequest()) {
      return;
    }
    state_.setup = start;
    resultsWindow_.ClearTransientChart();
  }
}

void RunCommand::RunOnce(std::uint32_t seed) {
  resultsWindow_.BuildRunPages(state_.setup.PlantOrder);
  // Whatever ends the run, the window is left with its first page alone.
  const ScopeExit release([this] { resultsWindow_.ReleaseRunPages(); });

  {
    RunCollector collector(resultsWindow_.ParameterCount(), state_.setup.ObservationCount,
                           state_.setup.ModelParamCount);
    // The state as the run starts: "Сохранить CSV…" repeats the run from it.
    resultsWindow_.SetRunToSave(state_, seed);
    IdentificationRun::Run(state_, seed, &collector);
    Fill(collector);
  }
  resultsWindow_.ShowSeed(seed);
  resultsWindow_.ShowResults(state_.setup.ObservationCount, state_.run.ObjectOutput,
                             state_.run.ModelOutput);
}

void RunCommand::Fill(RunCollector& collector) {
  // The containers share the collected buffers: no copy of the points.
  resultsWindow_.PlantOutputSeries()->data()->set(collector.ObjectOutput(), true);
  resultsWindow_.ModelOutputSeries()->data()->set(collector.ModelOutput(), true);
  resultsWindow_.ErrorSeries()->data()->set(collector.OutputError(), true);
  const int count = resultsWindow_.ParameterCount();
  for (int i = 1; i <= count; ++i) {
    resultsWindow_.ObjectThetaSeries(i)->data()->set(collector.ObjectTheta(i), true);
    resultsWindow_.ModelThetaSeries(i)->data()->set(collector.ModelTheta(i), true);
  }
  resultsWindow_.RelativeErrorSeries()->data()->set(collector.RelativeParameterError(), true);
  // The table shows the values of the last iteration, before its update.
  if (collector.IterationCount() > 0) {
    const char separator = DecimalSeparator::Current();
    for (int i = 1; i <= count; ++i) {
      resultsWindow_.ComparisonGrid()->WriteRow(i, collector.LastModelTheta(i),
                                                collector.LastObjectTheta(i), separator);
    }
  }
}

}  // namespace talvira

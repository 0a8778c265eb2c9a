/*
 * Carries out the run command in a fixed order. Execute first validates the setup, which throws
 * before any dialog opens. It then loops through the observation and coefficient prompts until one
 * coefficient is confirmed or the observations prompt is cancelled. Finally it builds the per-run
 * pages, runs the experiment with a fresh seed, hands the collected points to the window's series
 * and table, and shows the window modally. A scope guard releases the run pages on both normal
 * return and exception.
 */
#include "RunCommand.h"

#include "QCustomPlotInclude.h"

#include "ComparisonTable.h"
#include "DecimalSeparator.h"
#include "FloatError.h"
#include "IdentificationRun.h"
#include "NumberFormat.h"
#include "RandomGenerator.h"
#include "ResultChart.h"
#include "RunCollector.h"
#include "ScopeExit.h"
#include "TForm10.h"
#include "TForm11.h"
#include "TForm12.h"
#include "TForm14.h"

namespace talvira {

RunCommand::RunCommand(ExperimentState& state, TForm10& form10, TForm11& form11, TForm12& form12,
                       TForm14& form14)
    : state_(state),
      form10_(form10),
      form11_(form11),
      form12_(form12),
      form14_(form14),
      seedSource_(&RandomGenerator::ClockSeed) {}

void RunCommand::SetSeedSource(std::function<std::uint32_t()> seedSource) {
  seedSource_ = std::move(seedSource);
}

void RunCommand::Execute() {
  // Throws before any prompt opens, so nothing has been changed when the setup is invalid.
  CheckSetup();
  if (!AskParameters()) {
    return;
  }
  RunAndShow();
}

void RunCommand::CheckSetup() const {
  const ExperimentSetup& setup = state_.setup;
  if (setup.PlantOrder < 1 || setup.PlantOrder > kMaxPlantOrder) {
    throw ProgramError(
        "Объект не задан. Сначала задайте объект командой «ОБЪЕКТ», затем повторите "
        "«РЕШЕНИЕ».");
  }
  if (setup.ModelParamCount < 0 || setup.ModelParamCount > kModelCapacity) {
    throw ProgramError("Число параметров модели должно быть от 0 до 20. Задайте модель заново.");
  }
}

bool RunCommand::AskParameters() {
  ExperimentSetup& setup = state_.setup;
  for (;;) {
    // Each pass clears the transient chart first, so it never shows curves left from another run
    // while the prompts are open.
    form11_.ClearTransientChart();
    if (!form10_.ShowModal()) {
      return false;
    }
    const std::int32_t count = NumberFormat::ParseInteger(form10_.Text().toStdString());
    if (count > kMaxObservations) {
      throw ProgramError(
          "Количество наблюдений не должно превышать 1000000: графики хранят каждую точку");
    }
    setup.ObservationCount = count;
    // Cancel in either coefficient dialog goes back to the observations dialog.
    if (setup.EstimationMethod != kMethodRls) {
      if (AskCoefficient(form12_, setup.Gamma)) {
        return true;
      }
    } else if (AskCoefficient(form14_, setup.Alpha)) {
      return true;
    }
  }
}

bool RunCommand::AskCoefficient(PromptDialog& dialog, double& coefficient) {
  if (!dialog.ShowModal()) {
    return false;
  }
  // The text is parsed with the current decimal separator and stored into the setup field passed
  // by reference.
  coefficient = NumberFormat::ParseDouble(dialog.Text().toStdString(), DecimalSeparator::Current());
  return true;
}

void RunCommand::RunAndShow() {
  // The pages must exist before collecting, because the collector and Fill read their count from
  // the window.
  form11_.BuildRunPages(state_.setup.PlantOrder);
  // Whatever ends the run, the window is left with its first page alone.
  const ScopeExit release([this] { form11_.ReleaseRunPages(); });

  {
    // The inner block ends the collector's life once the series have taken its points, before the
    // window is shown.
    RunCollector collector(form11_.ParameterCount(), state_.setup.ObservationCount);
    // Each run draws a new seed from seedSource_, the clock by default.
    IdentificationRun::Run(state_, seedSource_(), &collector);
    Fill(collector);
  }
  form11_.ShowResults(state_.setup.ObservationCount, state_.run.ObjectOutput,
                      state_.run.ModelOutput);
}

void RunCommand::Fill(RunCollector& collector) {
  // The containers share the collected buffers: no copy of the points.
  form11_.Series1()->data()->set(collector.ObjectOutput(), true);
  form11_.Series2()->data()->set(collector.ModelOutput(), true);
  form11_.Series3()->data()->set(collector.OutputError(), true);
  const int count = form11_.ParameterCount();
  for (int i = 1; i <= count; ++i) {
    form11_.ObjectThetaSeries(i)->data()->set(collector.ObjectTheta(i), true);
    form11_.ModelThetaSeries(i)->data()->set(collector.ModelTheta(i), true);
  }
  // The table shows the values of the last iteration, before its update.
  if (collector.IterationCount() > 0) {
    const char separator = DecimalSeparator::Current();
    for (int i = 1; i <= count; ++i) {
      form11_.ComparisonGrid()->WriteRow(i, collector.LastModelTheta(i),
                                         collector.LastObjectTheta(i), separator);
    }
  }
}

}  // namespace talvira

// Talvira: an adaptive identification system with an adjustable model.
#include <QApplication>

#include "AboutWindow.h"
#include "AlphaPrompt.h"
#include "CommandLine.h"
#include "CompareDialog.h"
#include "ComparisonCommand.h"
#include "ExperimentDocument.h"
#include "Fonts.h"
#include "GammaPrompt.h"
#include "ImpulseSamplesDialog.h"
#include "InitialValuesDialog.h"
#include "Language.h"
#include "MainWindow.h"
#include "MethodComparisonWindow.h"
#include "ModelCommands.h"
#include "ModelOrdersDialog.h"
#include "NoiseLevelDialog.h"
#include "ObservationsPrompt.h"
#include "PlantCoefficientsDialog.h"
#include "PlantCommand.h"
#include "PlantOrderDialog.h"
#include "PlantParametersDialog.h"
#include "ResultsWindow.h"
#include "RunCommand.h"

using namespace talvira;

int main(int argc, char** argv) {
  // --help and --version need no display.
  if (const std::optional<int> status = CommandLine::AnswerInformationRequest(argc, argv)) {
    return *status;
  }
  QApplication application(argc, argv);
  CommandLine commandLine;
  if (!commandLine.Parse(QApplication::arguments())) {
    return CommandLine::kExitBadArguments;
  }
  // Where QSettings keeps the recent experiments.
  QApplication::setOrganizationName(QStringLiteral("Talvira"));
  QApplication::setApplicationName(QStringLiteral("talvira"));
  Fonts::Install();
  // Before any window exists: each takes its texts when it is built.
  const QString language = commandLine.LanguageCode();
  Language::Install(language.isEmpty() ? Language::FromEnvironment() : language);

  // Zero at start, kept until the program ends.
  ExperimentState state;

  // Every window is created once, hidden, in this order, and lives until the end.
  // Their object names (Form1..Form14, and Edit1, BitBtn1, N1.. inside) are the
  // program's historical widget names, kept for UI automation and style sheets.
  MainWindow mainWindow(state);
  PlantOrderDialog plantOrderDialog(&mainWindow);
  PlantParametersDialog plantParametersDialog(&mainWindow);
  PlantCoefficientsDialog plantCoefficientsDialog(&mainWindow);
  ModelOrdersDialog modelOrdersDialog(&mainWindow);
  InitialValuesDialog initialValuesDialog(&mainWindow);
  ObservationsPrompt observationsPrompt(&mainWindow);
  ResultsWindow resultsWindow(&mainWindow);
  GammaPrompt gammaPrompt(&mainWindow);
  ImpulseSamplesDialog impulseSamplesDialog(&mainWindow);
  AlphaPrompt alphaPrompt(&mainWindow);
  NoiseLevelDialog noiseLevelDialog(&mainWindow);
  AboutWindow aboutWindow(&mainWindow);

  PlantCommand plantCommand(state.setup, plantOrderDialog, plantParametersDialog,
                            plantCoefficientsDialog);
  ModelCommands modelCommands(state.setup, modelOrdersDialog, impulseSamplesDialog,
                              initialValuesDialog);
  mainWindow.Attach(&plantCommand, &modelCommands, &noiseLevelDialog, &aboutWindow);
  RunCommand runCommand(state, observationsPrompt, resultsWindow, gammaPrompt, alphaPrompt);
  mainWindow.SetRunCommand([&runCommand] { runCommand.Execute(); });

  CompareDialog compareDialog(&mainWindow);
  MethodComparisonWindow comparisonWindow(&mainWindow);
  ComparisonCommand comparisonCommand(state, compareDialog, comparisonWindow, runCommand,
                                      observationsPrompt, gammaPrompt, alphaPrompt);
  mainWindow.SetCompareCommand([&comparisonCommand] { comparisonCommand.Execute(); });
  // talvira [EXPERIMENT.json]: the file is opened after the About window.
  ExperimentDocument experiment(
      state,
      {plantOrderDialog.ValueField(), modelOrdersDialog.LeftOrderField(),
       modelOrdersDialog.RightOrderField(), impulseSamplesDialog.ValueField(),
       noiseLevelDialog.ValueField(), observationsPrompt.ValueField(), gammaPrompt.ValueField(),
       alphaPrompt.ValueField()},
      runCommand, &mainWindow);
  mainWindow.AttachExperiment(&experiment);
  if (const QString path = commandLine.ExperimentPath(); !path.isEmpty()) {
    mainWindow.SetStartExperiment(path);
  }

  mainWindow.showMaximized();
  return application.exec();
}

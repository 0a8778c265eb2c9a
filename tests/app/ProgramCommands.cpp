/*
 * Builds the run, comparison and experiment-document objects on top of a TestProgram's state and
 * main window, then hooks them in. The document gets the settings file and the input fields it
 * follows. The main window gets run and compare callbacks and the document. Members are built in
 * declaration order, and run and comparison take references to the dialogs and windows set up
 * before them.
 */
#include "ProgramCommands.h"

namespace talvira {

ProgramCommands::ProgramCommands(TestProgram& program, const QString& settingsFile)
    : mainWindow(program.mainWindow),
      observations(&program.mainWindow),
      results(&program.mainWindow),
      gamma(&program.mainWindow),
      alpha(&program.mainWindow),
      run(program.state, observations, results, gamma, alpha),
      compareDialog(&program.mainWindow),
      comparisonWindow(&program.mainWindow),
      comparison(program.state, compareDialog, comparisonWindow, run, observations, gamma, alpha),
      document(program.state,
               {program.plantOrderDialog.ValueField(), program.modelOrdersDialog.LeftOrderField(),
                program.modelOrdersDialog.RightOrderField(),
                program.impulseSamplesDialog.ValueField(), program.noiseLevelDialog.ValueField(),
                observations.ValueField(), gamma.ValueField(), alpha.ValueField()},
               run, &program.mainWindow) {
  document.SetSettingsFile(settingsFile);
  mainWindow.SetRunCommand([this] { run.Execute(); });
  mainWindow.SetCompareCommand([this] { comparison.Execute(); });
  mainWindow.AttachExperiment(&document);
}

// Both callbacks capture this, so clearing them keeps the main window from calling into destroyed
// members.
ProgramCommands::~ProgramCommands() {
  mainWindow.SetRunCommand(nullptr);
  mainWindow.SetCompareCommand(nullptr);
}

}  // namespace talvira

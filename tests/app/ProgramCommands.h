#pragma once

#include <QString>

#include "AlphaPrompt.h"
#include "CompareDialog.h"
#include "ComparisonCommand.h"
#include "ExperimentDocument.h"
#include "GammaPrompt.h"
#include "MethodComparisonWindow.h"
#include "ObservationsPrompt.h"
#include "ResultsWindow.h"
#include "RunCommand.h"
#include "TestProgram.h"

namespace talvira {

// The run, the comparison and the experiment file wired into a test program
// as the program's start does; the recent files kept in the given file.
// The main window lets go of the commands when these go.
struct ProgramCommands {
  ProgramCommands(TestProgram& program, const QString& settingsFile);
  ~ProgramCommands();
  ProgramCommands(const ProgramCommands&) = delete;
  ProgramCommands& operator=(const ProgramCommands&) = delete;

  MainWindow& mainWindow;
  ObservationsPrompt observations;
  ResultsWindow results;
  GammaPrompt gamma;
  AlphaPrompt alpha;
  RunCommand run;
  CompareDialog compareDialog;
  MethodComparisonWindow comparisonWindow;
  ComparisonCommand comparison;
  ExperimentDocument document;
};

}  // namespace talvira

#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <utility>

#include "AboutWindow.h"
#include "ExperimentState.h"
#include "ImpulseSamplesDialog.h"
#include "InitialValuesDialog.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "ModelCommands.h"
#include "ModelOrdersDialog.h"
#include "NoiseLevelDialog.h"
#include "PlantCoefficientsDialog.h"
#include "PlantCommand.h"
#include "PlantOrderDialog.h"
#include "PlantParametersDialog.h"

namespace talvira {

// The program's windows and commands, created and wired as the program does.
struct TestProgram {
  TestProgram();

  ExperimentState state;
  MainWindow mainWindow;
  PlantOrderDialog plantOrderDialog;
  PlantParametersDialog plantParametersDialog;
  PlantCoefficientsDialog plantCoefficientsDialog;
  ModelOrdersDialog modelOrdersDialog;
  InitialValuesDialog initialValuesDialog;
  ImpulseSamplesDialog impulseSamplesDialog;
  NoiseLevelDialog noiseLevelDialog;
  AboutWindow aboutWindow;
  PlantCommand plant;
  ModelCommands model;
};

// The main window's menu item of that object name ("N1".."N27").
QAction* MenuItem(MainWindow& window, const char* name);

// Each test starts a fresh program in an empty working directory; the
// pictures come from the program's data directory (the source tree's copy).
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs a menu command through its menu item, answering its dialogs in order.
  // Returns the titles of the dialogs seen.
  QStringList Choose(QAction* item, std::initializer_list<ModalDriver::Action> answers);

  using Fields = std::initializer_list<std::pair<QString, QString>>;
  // Types into the named fields, then presses Enter.
  static ModalDriver::Action Confirm(Fields fields = {});
  // Types into the named fields, then presses Escape.
  static ModalDriver::Action Cancel(Fields fields = {});
  // Types at the dialog's focus, as a user who does not click first, then
  // presses Enter there.
  static ModalDriver::Action TypeAtFocus(const QString& text);
  // Keeps the text of an error box and closes it.
  static ModalDriver::Action ReadError(QString* message);

  ExperimentSetup& setup() { return program->state.setup; }

  QTemporaryDir workDir;
  QTemporaryDir emptyDataDir;
  QString previousDir;
  std::unique_ptr<TestProgram> program;
};

}  // namespace talvira

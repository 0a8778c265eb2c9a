#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <utility>

#include "ExperimentState.h"
#include "ModalDriver.h"
#include "ModelCommands.h"
#include "PlantCommand.h"
#include "TForm1.h"
#include "TForm13.h"
#include "TForm2.h"
#include "TForm3.h"
#include "TForm4.h"
#include "TForm5.h"
#include "TForm7.h"
#include "TForm8.h"
#include "TForm9.h"

namespace talvira {

// The program's windows and commands, created and wired as the program does.
struct TestProgram {
  TestProgram();

  ExperimentState state;
  TForm1 form1;
  TForm2 form2;
  TForm3 form3;
  TForm7 form7;
  TForm8 form8;
  TForm9 form9;
  TForm13 form13;
  TForm4 form4;
  TForm5 form5;
  PlantCommand plant;
  ModelCommands model;
};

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
  // Keeps the text of an error box and closes it.
  static ModalDriver::Action ReadError(QString* message);

  ExperimentSetup& setup() { return program->state.setup; }

  QTemporaryDir workDir;
  QTemporaryDir emptyDataDir;
  QString previousDir;
  std::unique_ptr<TestProgram> program;
};

}  // namespace talvira

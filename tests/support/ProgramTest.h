#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "ModalDriver.h"
#include "Program.h"

namespace talvira {

// Designed captions that several tests wait for: the About window's (centred by
// its leading spaces) and the error box's.
inline const QString kAboutTitle = QString(53, QChar(' ')) + QStringLiteral("О ПРОГРАММЕ");
inline const QString kErrorTitle = QStringLiteral("Тальвира");

// The main window's menu item of that object name ("N1".."N27").
QAction* MenuItem(MainWindow& window, const char* name);

// Each test starts a fresh program in an empty working directory; the
// pictures come from the program's data directory (the source tree's copy),
// the recent files are kept in the working directory.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Ends the program and starts a fresh one; the recent files stay, as they
  // do from one start to the next.
  void Restart();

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

  ExperimentSetup& setup() { return program->State().setup; }

  QTemporaryDir workDir;
  QTemporaryDir emptyDataDir;
  QString previousDir;
  // The programs started take their run's seeds from here; the clock when empty.
  std::function<std::uint32_t()> seedSource;
  std::unique_ptr<Program> program;
};

}  // namespace talvira

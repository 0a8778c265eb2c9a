/*
 * Gives each program test a fresh Program inside a temporary working directory, and runs menu
 * commands as scripts. Choose queues answers on a ModalDriver, starts it, then triggers the menu
 * item; the driver answers each modal dialog the command opens from inside that dialog's event
 * loop. Confirm, Cancel, TypeAtFocus and ReadError build those answers as lambdas. SetUp changes
 * the current directory and the picture data directory, and TearDown puts both back once the
 * program is gone.
 */
#include "ProgramTest.h"

#include <QAction>
#include <QDir>
#include <QMessageBox>
#include <QTest>

#include "PictureFile.h"

namespace talvira {

void ProgramTest::SetUp() {
  ASSERT_TRUE(workDir.isValid());
  ASSERT_TRUE(emptyDataDir.isValid());
  previousDir = QDir::currentPath();
  // Files the program opens by relative name now land in workDir. The previous directory is kept
  // so TearDown can return to it.
  ASSERT_TRUE(QDir::setCurrent(workDir.path()));
  PictureFile::SetDataDirectory(QStringLiteral(TALVIRA_PICTURES_DIR));
  // The first program is built only after both directories are in place.
  Restart();
}

void ProgramTest::Restart() {
  // One main window at a time: the one that goes lets go of the help handler.
  program.reset();
  // The settings file lives in workDir, which outlives each Program, so what one program writes
  // there the next one reads.
  program = std::make_unique<Program>(
      Program::Options{workDir.filePath(QStringLiteral("settings.ini")), seedSource});
}

void ProgramTest::TearDown() {
  // The program ends while the working and data directories it started with are still current.
  program.reset();
  QDir::setCurrent(previousDir);
  // Clearing the data directory keeps this test's pictures setting from reaching the next test.
  PictureFile::SetDataDirectory(QString());
}

QAction* MenuItem(MainWindow& window, const char* name) {
  auto* item = window.findChild<QAction*>(QString::fromLatin1(name));
  // EXPECT rather than ASSERT: a missing name is reported with that name, and the caller gets
  // nullptr.
  EXPECT_NE(item, nullptr) << name;
  return item;
}

QStringList ProgramTest::Choose(QAction* item, std::initializer_list<ModalDriver::Action> answers) {
  ModalDriver driver;
  for (const ModalDriver::Action& answer : answers) {
    driver.Expect(answer);
  }
  // The driver must be running before trigger, because trigger runs the command synchronously and
  // a dialog's exec returns only after it has been answered.
  driver.Start();
  item->trigger();
  // With three answers queued and one dialog shown, this reports 2.
  EXPECT_TRUE(driver.Done()) << driver.Pending() << " dialogs did not show";
  return driver.Seen();
}

ModalDriver::Action ProgramTest::Confirm(Fields fields) {
  // An initializer_list only refers to an array that dies at the end of its full-expression, so
  // the fields are copied into a vector the action owns.
  std::vector<std::pair<QString, QString>> typed(fields);
  return [typed](QWidget* modal) {
    for (const auto& [name, text] : typed) {
      // Confirm fails the test on an unknown field name; Cancel types without this check.
      EXPECT_NE(modal->findChild<QWidget*>(name), nullptr) << qPrintable(name);
      ModalDriver::TypeInto(modal, name, text);
    }
    ModalDriver::PressEnter(modal);
  };
}

ModalDriver::Action ProgramTest::Cancel(Fields fields) {
  std::vector<std::pair<QString, QString>> typed(fields);
  return [typed](QWidget* modal) {
    for (const auto& [name, text] : typed) {
      ModalDriver::TypeInto(modal, name, text);
    }
    ModalDriver::PressEscape(modal);
  };
}

ModalDriver::Action ProgramTest::TypeAtFocus(const QString& text) {
  return [text](QWidget* modal) {
    QTest::keyClicks(ModalDriver::KeyTarget(modal), text);
    ModalDriver::PressEnter(modal);
  };
}

ModalDriver::Action ProgramTest::ReadError(QString* message) {
  return [message](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
      // A window that is not a message box is still closed, so the command's exec returns instead
      // of waiting for ever.
      ADD_FAILURE() << "expected an error box, got " << qPrintable(modal->windowTitle());
      modal->close();
      return;
    }
    *message = box->text();
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    ModalDriver::PressEnter(modal);
  };
}

}  // namespace talvira

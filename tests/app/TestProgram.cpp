/*
 * Each test runs inside a temporary working directory, using the source tree's pictures. Choose
 * runs a menu command through a ModalDriver. The driver answers each modal dialog with the next
 * queued action and returns the titles it saw. Confirm, Cancel and ReadError build those actions.
 */
#include "TestProgram.h"

#include <QAction>
#include <QDir>
#include <QMessageBox>

#include "PictureFile.h"

namespace talvira {

TestProgram::TestProgram()
    : form1(state),
      form2(&form1),
      form3(&form1),
      form7(&form1),
      form8(&form1),
      form9(&form1),
      form13(&form1),
      form4(&form1),
      form5(&form1),
      plant(state.setup, form2, form3, form7),
      model(state.setup, form8, form13, form9) {
  form1.Attach(&plant, &model, &form4, &form5);
}

void ProgramTest::SetUp() {
  ASSERT_TRUE(workDir.isValid());
  ASSERT_TRUE(emptyDataDir.isValid());
  previousDir = QDir::currentPath();
  // The program's files that are named without a path land in the temporary directory; TearDown
  // restores the previous one.
  ASSERT_TRUE(QDir::setCurrent(workDir.path()));
  PictureFile::SetDataDirectory(QStringLiteral(TALVIRA_PICTURES_DIR));
  program = std::make_unique<TestProgram>();
}

void ProgramTest::TearDown() {
  // The program is destroyed first, while the working directory and picture directory are still
  // the ones it used.
  program.reset();
  QDir::setCurrent(previousDir);
  PictureFile::SetDataDirectory(QString());
}

// All answers are queued and the driver is started before trigger, because the command opens its
// dialogs from inside that call. The titles seen are returned even when some answers were left
// unused.
QStringList ProgramTest::Choose(QAction* item, std::initializer_list<ModalDriver::Action> answers) {
  ModalDriver driver;
  for (const ModalDriver::Action& answer : answers) {
    driver.Expect(answer);
  }
  driver.Start();
  item->trigger();
  EXPECT_TRUE(driver.Done()) << driver.Pending() << " dialogs did not show";
  return driver.Seen();
}

ModalDriver::Action ProgramTest::Confirm(Fields fields) {
  // The pairs are copied because the initializer_list's array does not outlive this call, while
  // the lambda does.
  std::vector<std::pair<QString, QString>> typed(fields);
  return [typed](QWidget* modal) {
    for (const auto& [name, text] : typed) {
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

ModalDriver::Action ProgramTest::ReadError(QString* message) {
  return [message](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    // Any other modal is closed, so the driver and the command can go on after the recorded
    // failure.
    if (box == nullptr) {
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

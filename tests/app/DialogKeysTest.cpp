// The keys of every dialog with a field, OK and Cancel, pressed as a user
// presses them: into the widget that has the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "AlphaPrompt.h"
#include "GammaPrompt.h"
#include "ImpulseSamplesDialog.h"
#include "ModalDriver.h"
#include "ModelOrdersDialog.h"
#include "NoiseLevelDialog.h"
#include "ObservationsPrompt.h"
#include "PlantOrderDialog.h"

namespace talvira {
namespace {

struct DialogCase {
  const char* name;
  std::function<std::unique_ptr<ModalDialog>()> make;
};

void PrintTo(const DialogCase& c, std::ostream* os) {
  *os << c.name;
}

// Where the keyboard is: waits until the dialog is active with the focus in it.
QWidget* Focus(QWidget* modal) {
  (void)QTest::qWaitFor(
      [modal] {
        QWidget* focus = QApplication::focusWidget();
        return modal->isActiveWindow() && focus != nullptr && focus->window() == modal;
      },
      2000);
  return QApplication::focusWidget();
}

void Press(QWidget* modal, Qt::Key key) {
  QTest::keyClick(Focus(modal), key);
}

// Presses Tab until the focus is on the button (at most once round the dialog).
bool TabTo(QWidget* modal, QWidget* button) {
  for (int i = 0; i < 8 && Focus(modal) != button; ++i) {
    Press(modal, Qt::Key_Tab);
  }
  return Focus(modal) == button;
}

class DialogKeysTest : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogKeysTest, FocusedButtonTakesTheKeyAndTypingReplacesTheField) {
  enum class Target { Field, Ok, Cancel };
  struct Step {
    const char* what;
    const char* typed;  // typed into the focus first; it lands in Edit1
    Target target;
    Qt::Key key;
    bool confirmed;
    const char* fieldAfter;
  };
  // Each showing starts from what the one before left behind; "12" instead
  // of "2" would mean the old text was not selected.
  const Step steps[] = {
      {"Enter on a focused Cancel", "1", Target::Cancel, Qt::Key_Return, false, "1"},
      {"Enter in the field after that", "2", Target::Field, Qt::Key_Return, true, "2"},
      {"Space on a focused Cancel", "", Target::Cancel, Qt::Key_Space, false, "2"},
      {"keypad Enter in the field", "3", Target::Field, Qt::Key_Enter, true, "3"},
      {"Space on a focused OK", "4", Target::Ok, Qt::Key_Space, true, "4"},
      {"Enter on a focused OK", "", Target::Ok, Qt::Key_Return, true, "4"},
      {"Escape in the field", "5", Target::Field, Qt::Key_Escape, false, "5"},
  };
  std::unique_ptr<ModalDialog> dialog = GetParam().make();
  auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("Edit1"));
  ASSERT_NE(field, nullptr);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    QWidget* focusAtStart = nullptr;
    bool reached = true;
    ModalDriver driver;
    driver.Expect([&](QWidget* modal) {
      focusAtStart = Focus(modal);
      QTest::keyClicks(focusAtStart, QString::fromUtf8(step.typed));
      QWidget* target = step.target == Target::Ok       ? dialog->OkButton()
                        : step.target == Target::Cancel ? dialog->CancelButton()
                                                        : static_cast<QWidget*>(field);
      reached = TabTo(modal, target);
      Press(modal, step.key);
    });
    driver.Start();
    EXPECT_EQ(dialog->ShowModal(), step.confirmed);
    EXPECT_TRUE(driver.Done());
    EXPECT_TRUE(reached);
    EXPECT_EQ(focusAtStart, field);
    EXPECT_EQ(field->text(), QString::fromUtf8(step.fieldAfter));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogKeysTest,
    ::testing::Values(
        DialogCase{"PlantOrder", [] { return std::make_unique<PlantOrderDialog>(); }},
        DialogCase{"NoiseLevel", [] { return std::make_unique<NoiseLevelDialog>(); }},
        DialogCase{"ModelOrders", [] { return std::make_unique<ModelOrdersDialog>(); }},
        DialogCase{"ImpulseSamples", [] { return std::make_unique<ImpulseSamplesDialog>(); }},
        DialogCase{"Observations", [] { return std::make_unique<ObservationsPrompt>(); }},
        DialogCase{"Gamma", [] { return std::make_unique<GammaPrompt>(); }},
        DialogCase{"Alpha", [] { return std::make_unique<AlphaPrompt>(); }}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace talvira

// The three run prompts: captions, sizes, control positions, kept text.

#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include <gtest/gtest.h>
#include "AlphaPrompt.h"
#include "GammaPrompt.h"
#include "ModalDriver.h"
#include "ObservationsPrompt.h"

namespace talvira {
namespace {

// One prompt's expected layout: the window caption, the outer size, and the geometries of the edit
// field and of the OK and Cancel buttons. The factory builds a fresh dialog for each test.
struct PromptCase {
  const char* name;
  std::function<std::unique_ptr<PromptDialog>()> make;
  QString caption;
  QSize outer;
  QRect edit;
  QRect ok;
  QRect cancel;
};

// Test names show the case's name.
void PrintTo(const PromptCase& c, std::ostream* os) {
  *os << c.name;
}

class PromptDialogTest : public ::testing::TestWithParam<PromptCase> {};

// Checks the static layout first, then drives two modal showings of the same dialog object.
TEST_P(PromptDialogTest, LayoutAndKeptText) {
  const PromptCase& c = GetParam();
  std::unique_ptr<PromptDialog> dialog = c.make();
  EXPECT_EQ(dialog->windowTitle(), c.caption);
  EXPECT_EQ(dialog->OuterSize(), c.outer);
  ASSERT_NE(dialog->ValueField(), nullptr);
  EXPECT_EQ(dialog->ValueField()->objectName(), QStringLiteral("Edit1"));
  EXPECT_EQ(dialog->ValueField()->geometry(), c.edit);
  // Before any showing the kept text is empty.
  EXPECT_TRUE(dialog->Text().isEmpty());
  auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
  auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("BitBtn2"));
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(ok->geometry(), c.ok);
  EXPECT_EQ(cancel->geometry(), c.cancel);

  // Enter confirms; the text stays for the next showing, where Escape cancels.
  ModalDriver driver;
  // The driver's actions run in the order they are queued, one per modal showing. The first types
  // "12,5" into Edit1 and confirms.
  driver.Expect([](QWidget* modal) {
    ModalDriver::TypeInto(modal, QStringLiteral("Edit1"), QStringLiteral("12,5"));
    ModalDriver::PressEnter(modal);
  });
  // The second showing finds the earlier text still in the field and is cancelled.
  driver.Expect([](QWidget* modal) { ModalDriver::PressEscape(modal); });
  driver.Start();
  // ShowModal returns true for Enter and false for Escape.
  EXPECT_TRUE(dialog->ShowModal());
  EXPECT_FALSE(dialog->ShowModal());
  // Done holds only if both queued actions ran.
  EXPECT_TRUE(driver.Done());
  // Cancelling the second showing does not discard the text confirmed in the first.
  EXPECT_EQ(dialog->Text(), QStringLiteral("12,5"));
}

// The name generator uses each case's name, so the tests are named ObservationsPrompt, GammaPrompt
// and AlphaPrompt.
INSTANTIATE_TEST_SUITE_P(
    Prompts, PromptDialogTest,
    ::testing::Values(
        PromptCase{"ObservationsPrompt", [] { return std::make_unique<ObservationsPrompt>(); },
                   QString(15, QChar(' ')) + QStringLiteral("Введите количество наблюдений "),
                   QSize(362, 108), QRect(48, 16, 121, 21), QRect(224, 8, 75, 25),
                   QRect(224, 40, 73, 25)},
        PromptCase{"GammaPrompt", [] { return std::make_unique<GammaPrompt>(); },
                   QString(9, QChar(' ')) + QStringLiteral("Введите коэффициент  GAMMA"),
                   QSize(332, 109), QRect(64, 16, 121, 21), QRect(240, 16, 75, 25),
                   QRect(240, 48, 75, 25)},
        PromptCase{"AlphaPrompt", [] { return std::make_unique<AlphaPrompt>(); },
                   QString(6, QChar(' ')) + QStringLiteral("Введите коэффициент АЛЬФА"),
                   QSize(312, 132), QRect(32, 24, 121, 21), QRect(200, 16, 75, 25),
                   QRect(200, 48, 75, 25)}),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return info.param.name; });

}  // namespace
}  // namespace talvira

// The program in English: the designed texts read in English, and no window a
// student can open keeps a Russian text.
#include <QAction>
#include <QDialog>
#include <QMessageBox>

#include "EnglishProgram.h"
#include "VisibleTexts.h"

namespace talvira {
namespace {

class EnglishProgramTest : public EnglishProgram {
 protected:
  // Records the Russian texts left in the modal window, then answers it.
  ModalDriver::Action Inspect(ModalDriver::Action answer) {
    return [this, answer](QWidget* modal) {
      seen_ << modal->windowTitle().trimmed();
      for (const QString& text : CyrillicTexts(modal)) {
        russian_ << modal->objectName() + QStringLiteral(" / ") + text;
      }
      answer(modal);
    };
  }

  QStringList seen_;
  QStringList russian_;
};

// One table of designed texts in English: menu items, a dialog, a message
// and the results window's caption.
TEST_F(EnglishProgramTest, DesignedTextsReadInEnglish) {
  MainWindow& window = program->Main();
  const struct {
    const char* item;
    const char* text;
  } menu[] = {
      {"N1", "PLANT"},
      {"N5", "UNIT STEP"},
      {"N8", "WHITE NOISE"},
      {"N23", "NOISE LEVEL"},
      {"N21", "DIFFERENCE EQUATION"},
      {"N22", "IMPULSE RESPONSE"},
      {"N9", "ZERO"},
      {"N20", "GIVEN AND FIXED"},
      {"N6", "RECURSIVE LEAST SQUARES"},
      {"N10", "KACZMARZ METHOD"},
      {"N15", "SIGN ALGORITHM"},
      {"N4", "RUN"},
      {"N25", "ABOUT"},
      {"N17", "EXIT"},
  };
  for (const auto& row : menu) {
    SCOPED_TRACE(row.item);
    QAction* item = MenuItem(window, row.item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), row.text);
  }

  QString orderCaption;
  QString error;
  Choose(MenuItem(window, "N1"), {[&](QWidget* m) {
           orderCaption = m->windowTitle().trimmed();
           ModalDriver::PressEscape(m);
         }});
  EXPECT_EQ(orderCaption.toStdString(), "Enter the plant order");
  Choose(MenuItem(window, "N21"), {Confirm({{QStringLiteral("Edit1"), QStringLiteral("-1")},
                                            {QStringLiteral("Edit2"), QStringLiteral("1")}}),
                                   ReadError(&error)});
  EXPECT_EQ(error.toStdString(), "The orders of the left and right sides cannot be less than 0.");

  ResultsWindow results(&window);
  EXPECT_EQ(results.windowTitle().trimmed().toStdString(), "SIMULATION  RESULTS");
}

// Every window of a session, from the plant to the results, in English.
TEST_F(EnglishProgramTest, NoWindowKeepsARussianText) {
  MainWindow& window = program->Main();
  program->Run().SetSeedSource([] { return 7u; });
  ResultsWindow& results = program->Results();

  const auto confirm = [](QWidget* m) { ModalDriver::PressEnter(m); };
  const auto cancel = [](QWidget* m) { ModalDriver::PressEscape(m); };
  // A message box of each kind the commands show.
  Choose(MenuItem(window, "N4"), {Inspect(cancel)});  // no plant yet
  Choose(MenuItem(window, "N1"),
         {Inspect(Confirm({{QStringLiteral("Edit1"), QStringLiteral("1")}})),
          Inspect(Confirm({{QStringLiteral("ParamEdit1"), QStringLiteral("1")},
                           {QStringLiteral("ParamEdit2"), QStringLiteral("1")},
                           {QStringLiteral("ParamEdit3"), QStringLiteral("0")},
                           {QStringLiteral("ParamEdit4"), QStringLiteral("0.1")}})),
          Inspect(confirm)});
  Choose(MenuItem(window, "N23"),
         {Inspect(Confirm({{QStringLiteral("Edit1"), "x"}})), Inspect(confirm)});
  Choose(MenuItem(window, "N22"),
         {Inspect(Confirm({{QStringLiteral("Edit1"), "25"}})), Inspect(confirm)});
  Choose(MenuItem(window, "N21"),
         {Inspect(Confirm({{QStringLiteral("Edit1"), "1"}, {QStringLiteral("Edit2"), "2"}}))});
  Choose(MenuItem(window, "N20"), {Inspect(cancel)});
  Choose(MenuItem(window, "N25"), {Inspect(confirm)});
  for (const char* method : {"N6", "N10"}) {
    Choose(MenuItem(window, method), {});
    Choose(MenuItem(window, "N4"),
           {Inspect(Confirm({{QStringLiteral("Edit1"), QStringLiteral("50")}})),
            Inspect(Confirm({{QStringLiteral("Edit1"), QStringLiteral("1")}})),
            Inspect([&results](QWidget* m) {
              // Every page, so that each page's charts and tables are filled.
              for (int page = 0; page < results.Pages()->count(); ++page) {
                results.Pages()->setCurrentIndex(page);
              }
              static_cast<QDialog*>(m)->reject();
            })});
  }

  for (const QString& text : CyrillicTexts(&window)) russian_ << QStringLiteral("Form1 / ") + text;
  EXPECT_GE(seen_.size(), 16) << seen_.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(russian_.isEmpty()) << russian_.join(QChar('\n')).toStdString();
}

}  // namespace
}  // namespace talvira

// The main window, its status line, the About and noise windows and the
// experiment files in English: the texts as the English user reads them, and
// not one Cyrillic letter left in what they show.
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "EnglishProgram.h"
#include "ModelSetup.h"
#include "PlantDiscretisation.h"
#include "PlantSetup.h"
#include "VisibleTexts.h"

namespace talvira {
namespace {

// Adds to the English fixture a plant set straight through the setup, without going through the
// dialogs.
class EnglishAppTest : public EnglishProgram {
 protected:
  // The worked example of the help: order 2, KO=2 T1=1 T2=0.5 T3=0 T4=0 dT=0.1.
  void SetPlant() {
    // Writes into the program's own setup in order. The order "2" is accepted and asserted first.
    // Rows 1 to 6 are then stored from the 0-based array, and discretisation comes last. The
    // status line later shows these rows as KO, T1 to T4 and dT.
    ExperimentSetup& setup = program->State().setup;
    ASSERT_TRUE(PlantSetup::AcceptOrder(setup, "2"));
    const char* rows[] = {"2", "1", "0.5", "0", "0", "0.1"};
    for (int row = 1; row <= 6; ++row) {
      PlantSetup::StoreRow(setup, row, rows[row - 1], '.');
    }
    PlantDiscretisation::Discretise(setup);
  }
};

TEST_F(EnglishAppTest, WindowsSpeakEnglish) {
  // Building the wired commands on first use adds the EXPERIMENT menu, which the table and the
  // menu-bar check below expect to find.
  Document();  // the EXPERIMENT menu
  MainWindow& main = program->Main();
  auto item = [&main](const char* name) { return MenuItem(main, name)->text(); };
  // Looks a menu up by object name. A missing menu yields a "(no menu …)" text, so it fails as a
  // readable mismatch instead of a null dereference.
  auto menu = [&main](const char* name) {
    const QMenu* found = main.findChild<QMenu*>(QString::fromLatin1(name));
    return found != nullptr ? found->title() : QStringLiteral("(no menu %1)").arg(name);
  };
  // The About memo is split into lines. value(i) gives an empty string past the end, so a short
  // memo fails the comparison rather than reading out of range.
  const QStringList about = program->About()
                                .findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))
                                ->toPlainText()
                                .split(QLatin1Char('\n'));
  struct Case {
    QString shown;
    const char* expected;
  };
  // Captions are trimmed because the designed ones begin with runs of spaces.
  const Case cases[] = {
      {main.windowTitle().trimmed(), "ADAPTIVE IDENTIFICATION SYSTEM WITH AN ADJUSTABLE MODEL"},
      {item("N1"), "PLANT"},
      {menu("N2"), "INPUT"},
      {item("N8"), "WHITE NOISE"},
      {item("N5"), "UNIT STEP"},
      {item("N23"), "NOISE LEVEL"},
      {menu("N18"), "MODEL FORM"},
      {item("N21"), "DIFFERENCE EQUATION"},
      {item("N22"), "IMPULSE RESPONSE"},
      {menu("N19"), "INITIAL VALUES"},
      {item("N9"), "ZERO"},
      {item("N20"), "GIVEN AND FIXED"},
      {menu("N3"), "ESTIMATION METHOD"},
      {item("N6"), "RECURSIVE LEAST SQUARES"},
      {item("N7"), "STOCHASTIC APPROXIMATION"},
      {item("N10"), "KACZMARZ METHOD"},
      {item("N11"), "GRADIENT (QUADRATIC LOSS)"},
      {item("N12"), "GRADIENT (ABSOLUTE LOSS)"},
      {item("N13"), "SIMPLIFIED (QUADRATIC LOSS)"},
      {item("N14"), "SIMPLIFIED (ABSOLUTE LOSS)"},
      {item("N15"), "SIGN ALGORITHM"},
      {item("CompareMethods"), "COMPARE METHODS…"},
      {item("N4"), "RUN"},
      {menu("N24"), "HELP"},
      {item("N25"), "ABOUT"},
      {item("N26"), "IDENTIFICATION ALGORITHMS"},
      {item("N27"), "USER INTERFACE GUIDE"},
      {item("N17"), "EXIT"},
      {menu("ExperimentMenu"), "EXPERIMENT"},
      {item("OpenExperiment"), "Open experiment…"},
      {item("SaveExperiment"), "Save experiment…"},
      {item("SaveExperimentAs"), "Save experiment as…"},
      {menu("RecentExperiments"), "Recent experiments"},
      {main.StatusLine()->text(),
       "plant not set | model not set | INITIAL VALUES ZERO | WHITE NOISE | NOISE 0 | "
       "RECURSIVE LEAST SQUARES"},
      {program->About().windowTitle().trimmed(), "ABOUT"},
      {program->About().findChild<QLabel*>(QStringLiteral("StaticText2"))->text(),
       "Windows'95 application"},
      {program->About().findChild<QLabel*>(QStringLiteral("Label2"))->text(),
       "The Talvira team, 2026"},
      {about.value(0).trimmed(), "\"Talvira\""},
      {about.value(2), "The program simulates the behaviour of an adaptive"},
      {program->NoiseLevel().windowTitle().trimmed(), "Enter the noise level"},
  };
  for (const Case& c : cases) {
    // Compared as std::string so that a failure prints both texts.
    EXPECT_EQ(c.shown.toStdString(), std::string(c.expected));
  }
  // The menu's order is the designed one.
  QStringList bar;
  // The bar lists menus and plain actions alike by their texts, so NOISE LEVEL, RUN and EXIT sit
  // among the menus, and EXPERIMENT comes last.
  for (const QAction* action : main.menuBar()->actions()) bar << action->text();
  EXPECT_EQ(bar, QStringList({"PLANT", "INPUT", "NOISE LEVEL", "MODEL FORM", "INITIAL VALUES",
                              "ESTIMATION METHOD", "RUN", "HELP", "EXIT", "EXPERIMENT"}));
}

TEST_F(EnglishAppTest, NoCyrillicInAnyWindow) {
  // Called first so that the EXPERIMENT menu is part of the main window's texts.
  Document();
  const QWidget* windows[] = {&program->Main(), &program->About(), &program->NoiseLevel()};
  for (const QWidget* window : windows) {
    SCOPED_TRACE(window->objectName().toStdString());
    const QStringList texts = VisibleTexts(window);
    // More than ten characters in all, so the check cannot pass on a window whose texts were not
    // found.
    EXPECT_GT(texts.join(QString()).size(), 10);
    for (const QString& text : texts) {
      EXPECT_FALSE(HasCyrillic(text)) << text.toStdString();
    }
  }
}

// The status line with a plant and a model, and the mark of a changed file.
TEST_F(EnglishAppTest, StatusLineAfterCommands) {
  SetPlant();
  // Orders "2" and "3" appear in the status line as "left side 2, right side 3".
  ModelSetup::AcceptDifferenceOrders(program->State().setup, "2", "3");
  // The setup was changed directly, so a menu command is triggered before the status line is read.
  MenuItem(program->Main(), "N8")->trigger();
  EXPECT_EQ(program->Main().StatusLine()->text(),
            QStringLiteral("PLANT of order 2: KO=2 T1=1 T2=0.5 T3=0 T4=0 dT=0.1 | DIFFERENCE "
                           "EQUATION: left side 2, right side 3 | INITIAL VALUES ZERO | WHITE "
                           "NOISE | NOISE 0 | RECURSIVE LEAST SQUARES"));
  // Impulse samples replace the difference equation in the status line, and contains() skips the
  // plant part, which is unchanged.
  ModelSetup::AcceptImpulseSamples(program->State().setup, "4");
  MenuItem(program->Main(), "N5")->trigger();
  EXPECT_TRUE(program->Main().StatusLine()->text().contains(
      QStringLiteral(" | IMPULSE RESPONSE: 4 samples | INITIAL VALUES ZERO | UNIT STEP | ")));

  ASSERT_TRUE(Document().SaveTo(workDir.filePath(QStringLiteral("trial.json"))));
  // The status keeps only the file name, not the directory. It adds "(modified)" once the input
  // differs from what was saved.
  EXPECT_EQ(program->Main().StatusFile()->text(), QStringLiteral("trial.json"));
  MenuItem(program->Main(), "N8")->trigger();
  EXPECT_EQ(program->Main().StatusFile()->text(), QStringLiteral("trial.json (modified)"));
}

// Each failure of the experiment commands, in English.
TEST_F(EnglishAppTest, ExperimentMessages) {
  const QString file = QStringLiteral("trial.json");
  // A file that opens without a message; each openWith case changes a single piece of it.
  const QByteArray valid =
      R"({"plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.5},
          "input": "white-noise", "noise_level": 0, "model": {"left_order": 1, "right_order": 2},
          "method": "rls", "alpha": 1000, "observations": 100})";
  // An ASSERT inside the lambda returns only from the lambda, so a file that cannot be created
  // leaves the case running, and it fails later.
  auto write = [&file](const QByteArray& content) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
  };
  auto openWith = [&](const QByteArray& from, const QByteArray& to) {
    // from and to are copied into the command because the arguments are temporaries that are gone
    // by the time it runs. The ASSERT that from occurs guards against a replacement that changes
    // nothing and would open a valid file without any message.
    return [&, from, to] {
      QByteArray content = valid;
      ASSERT_TRUE(content.contains(from));
      write(content.replace(from, to));
      Document().Open(file);
    };
  };
  struct Case {
    const char* message;
    std::function<void()> command;
  };
  const Case cases[] = {
      {"Experiment not saved to “trial.json”: the plant is not set. Set it with the “PLANT” "
       "command.",
       [&] { Document().SaveTo(file); }},
      {"Experiment not opened: the file “missing.json” cannot be read (No such file or "
       "directory)",
       [&] { Document().Open(QStringLiteral("missing.json")); }},
      {"Experiment not opened: in the file “trial.json”, field “plant.order”: must be from 1 to "
       "3, not 4. The settings are unchanged.",
       openWith(R"("order": 1)", R"("order": 4)")},
      {"Experiment not opened: in the file “trial.json”, field “colour”: unknown field. The "
       "settings are unchanged.",
       openWith(R"("input")", R"("colour": "red", "input")")},
      {"Experiment not opened: in the file “trial.json”, field “noise_level”: must be a number. "
       "The settings are unchanged.",
       openWith(R"("noise_level": 0)", R"("noise_level": [0])")},
      {"Experiment not opened: in the file “trial.json”, field “observations”: must be a whole "
       "number. The settings are unchanged.",
       openWith(R"("observations": 100)", R"("observations": 1.5)")},
      {"Experiment not opened: in the file “trial.json”, field “input”: must be \"white-noise\" "
       "or \"step\". The settings are unchanged.",
       openWith(R"("white-noise")", R"("pink")")},
      {"Experiment not opened: in the file “trial.json”, field “method”: several methods are "
       "compared by “COMPARE METHODS…” or talvira-batch; the window opens an experiment with one "
       "method. The settings are unchanged.",
       openWith(R"("method": "rls")", R"("method": ["rls", "sign"], "gamma": 1)")},
      {"Experiment not opened: in the file “trial.json”, the text is not JSON: line 1: "
       "the object {…} is not closed. The settings are unchanged.",
       [&] {
         // Truncated text, written directly because no replacement within the valid file produces
         // it.
         write("{\"plant\": ");
         Document().Open(file);
       }},
      {"Experiment not opened: in the file “trial.json”, field “gamma”: missing, and method sign "
       "needs it. The settings are unchanged.",
       openWith(R"("method": "rls")", R"("method": "sign")")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Kept if no box appears, so a command that shows nothing fails as a mismatch.
    QString shown = QStringLiteral("(no message)");
    // A fresh driver per case gets one handler, which copies the message and presses Enter. The
    // driver is started before the command, whose message box would otherwise block the test.
    // Done() then tells whether the handler ran.
    ModalDriver driver;
    driver.Expect([&shown](QWidget* modal) {
      shown = ModalDriver::MessageText(modal);
      ModalDriver::PressEnter(modal);
    });
    driver.Start();
    c.command();
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(shown.toStdString(), std::string(c.message));
  }
}

// The question about unsaved changes and the file dialogs' titles and filters.
TEST_F(EnglishAppTest, UnsavedQuestionAndFileDialogs) {
  SetPlant();
  ModelSetup::AcceptDifferenceOrders(program->State().setup, "2", "3");
  // Saved and then changed with UNIT STEP, so opening an experiment first asks about the unsaved
  // changes.
  ASSERT_TRUE(Document().SaveTo(QStringLiteral("trial.json")));
  MenuItem(program->Main(), "N5")->trigger();
  QString question;
  QStringList buttons;
  QString title;
  QStringList filters;
  // Serves both kinds of modal: a file dialog yields its title and filters, and any other modal
  // yields its text and button captions. Each is answered with Escape.
  auto read = [&](QWidget* modal) {
    title = modal->windowTitle();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      filters = dialog->nameFilters();
    } else {
      question = ModalDriver::MessageText(modal);
      buttons.clear();
      for (const QPushButton* button : modal->findChildren<QPushButton*>()) {
        buttons << button->text();
      }
    }
    ModalDriver::PressEscape(modal);
  };
  // Escape on the question cancels the open, so only the question box is seen and no file dialog
  // follows.
  const QStringList seen = Choose(MenuItem(program->Main(), "OpenExperiment"), {read});
  EXPECT_EQ(seen, QStringList{QStringLiteral("Talvira")});
  EXPECT_EQ(question,
            QStringLiteral("Experiment “trial.json” has been modified. Save the changes?"));
  // Sorted so that the check does not depend on the order findChildren returns.
  buttons.sort();
  EXPECT_EQ(buttons, QStringList({"Cancel", "Don't Save", "Save"}));
  EXPECT_EQ(title, QStringLiteral("Talvira"));

  // Save As goes straight to its file dialog, since there is no question to ask first.
  Choose(MenuItem(program->Main(), "SaveExperimentAs"), {read});
  EXPECT_EQ(title, QStringLiteral("Save experiment as"));
  EXPECT_EQ(filters, QStringList{QStringLiteral("Talvira experiment (*.json)")});
  // Back to the saved input: nothing to ask, the file dialog comes at once.
  MenuItem(program->Main(), "N8")->trigger();
  // Cleared so that the filters checked next can only come from the open dialog.
  filters.clear();
  Choose(MenuItem(program->Main(), "OpenExperiment"), {read});
  EXPECT_EQ(title, QStringLiteral("Open experiment"));
  EXPECT_EQ(filters, QStringList{QStringLiteral("Talvira experiment (*.json)")});
}

}  // namespace
}  // namespace talvira

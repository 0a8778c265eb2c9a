// The setup dialogs in English: the translated texts where they belong, no
// Russian letter left in any visible text, and an English error message for
// every command. With TALVIRA_SCREENSHOT_DIR set, each window is saved there
// as a picture to look at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "ErrorBox.h"
#include "ImpulseSamplesDialog.h"
#include "InitialValuesDialog.h"
#include "Language.h"
#include "ModalDriver.h"
#include "ModelCommands.h"
#include "ModelOrdersDialog.h"
#include "PictureFile.h"
#include "PlantCoefficientsDialog.h"
#include "PlantCommand.h"
#include "PlantDiscretisation.h"
#include "PlantOrderDialog.h"
#include "PlantParametersDialog.h"
#include "PlantSetup.h"
#include "VisibleTexts.h"

namespace talvira {
namespace {

QString Spaces(int count) {
  // Captions are matched with their leading spaces, built here by count.
  return QString(count, QChar(' '));
}

// The text shown by the child of that object name; the caption for "".
QString TextOf(QWidget* window, const QString& name) {
  // An empty name stands for the window caption.
  if (name.isEmpty()) return window->windowTitle();
  QWidget* widget = window->findChild<QWidget*>(name);
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  // Anything other than a label or button yields a text that cannot match English, and the failure
  // message then names the missing widget.
  return QStringLiteral("(no label or button %1)").arg(name);
}

// A plant of order 2 with its coefficients computed.
ExperimentSetup SecondOrderPlant() {
  ExperimentSetup setup;
  // EXPECT rather than ASSERT, since gtest's fatal assertions need a function returning void.
  EXPECT_TRUE(PlantSetup::AcceptOrder(setup, "2"));
  // Order 2 gives 2·2 + 2 = 6 rows, one string each, read with '.' as the decimal separator.
  const char* const rows[] = {"2", "1", "0", "0.5", "0", "0.1"};
  for (int row = 1; row <= PlantSetup::RowCount(setup); ++row) {
    PlantSetup::StoreRow(setup, row, rows[row - 1], '.');
  }
  // Discretisation computes the coefficients that the result dialog lists.
  PlantDiscretisation::Discretise(setup);
  return setup;
}

struct WindowCase {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> build;
  std::vector<std::pair<const char*, QString>> texts;  // object name ("" caption), English text
};

class SetupEnglishTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // English is installed before any dialog is built; TearDown puts Russian back for the tests
    // that follow.
    ASSERT_TRUE(Language::Install(Language::kEnglish));
    PictureFile::SetDataDirectory(QStringLiteral(TALVIRA_PICTURES_DIR));
  }
  void TearDown() override {
    PictureFile::SetDataDirectory(QString());
    Language::Install(Language::kRussian);
  }
};

TEST_F(SetupEnglishTest, WindowsSpeakEnglish) {
  const WindowCase cases[] = {
      {"plant order",
       [] { return std::make_unique<PlantOrderDialog>(); },
       {{"", Spaces(15) + "Enter the plant order"}, {"BitBtn1", "OK"}, {"BitBtn2", "Cancel"}}},
      {"plant parameters",
       [] {
         auto dialog = std::make_unique<PlantParametersDialog>();
         const ExperimentSetup setup = SecondOrderPlant();
         dialog->BuildRows(setup, '.');
         dialog->BuildPicture(setup);
         return dialog;
       },
       {{"", Spaces(13) + "Enter the plant parameters"}, {"ParamLabel1", "KO:"}}},
      {"plant coefficients",
       [] {
         auto dialog = std::make_unique<PlantCoefficientsDialog>();
         dialog->BuildLines(SecondOrderPlant(), '.');
         return dialog;
       },
       {{"", Spaces(29) + "Result"}}},
      {"model orders",
       [] { return std::make_unique<ModelOrdersDialog>(); },
       {{"", "Difference equation of the adjustable model"},
        {"StaticText1", "Order of the left side: "},
        {"StaticText2", "Order of the right side:"},
        {"StaticText3", "Left and right orders at most 5:"}}},
      {"impulse samples",
       [] { return std::make_unique<ImpulseSamplesDialog>(); },
       {{"", Spaces(4) + "Number of samples "}}},
      {"initial values",
       [] {
         auto dialog = std::make_unique<InitialValuesDialog>();
         ExperimentSetup setup;
         // Set directly, twelve parameters give twelve rows, checked through TetaLabel12.
         setup.ModelParamCount = 12;
         dialog->BuildRows(setup, '.');
         return dialog;
       },
       {{"", Spaces(16) + "Set the initial parameter values"},
        {"TetaLabel1", "EnterTETA1:"},
        {"TetaLabel12", "EnterTETA12:"},
        {"FixedCheck3", "fixed"}}},
  };
  // Empty when the variable is unset, and then no picture is saved.
  const QString screenshots = qEnvironmentVariable("TALVIRA_SCREENSHOT_DIR");
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QWidget> window = c.build();
    window->show();
    for (const auto& [name, english] : c.texts) {
      SCOPED_TRACE(name);
      EXPECT_EQ(TextOf(window.get(), QString::fromLatin1(name)).toStdString(),
                english.toStdString());
    }
    // CyrillicTexts gathers visible texts that still hold Russian letters; any found are printed
    // one per line.
    const QStringList russian = CyrillicTexts(window.get());
    EXPECT_TRUE(russian.isEmpty()) << russian.join(QChar('\n')).toStdString();
    if (!screenshots.isEmpty()) {
      window->grab().save(
          QDir(screenshots).filePath(QStringLiteral("en-%1.png").arg(window->objectName())));
    }
    window->hide();
  }
}

// A command run as the main window runs it, its dialogs answered in turn; the
// error box's caption and message come back.
struct CommandErrorCase {
  const char* name;
  std::vector<ModalDriver::Action> answers;  // the dialogs before the error box
  std::function<void(ExperimentSetup&)> run;
  const char* message;
};

TEST_F(SetupEnglishTest, EveryCommandReportsInEnglish) {
  // An empty temporary directory serves as a picture directory in which no picture can be found.
  QTemporaryDir noPictures;
  ASSERT_TRUE(noPictures.isValid());
  // Dialogs are built once and shared by every case, like the main window's own.
  PlantOrderDialog order;
  PlantParametersDialog parameters;
  PlantCoefficientsDialog result;
  ModelOrdersDialog orders;
  ImpulseSamplesDialog samples;
  InitialValuesDialog initialValues;
  // Each action types the listed texts into the named fields, then clicks OK.
  const auto typeAndEnter = [](std::vector<std::pair<const char*, const char*>> fields) {
    return [fields](QWidget* m) {
      for (const auto& [field, text] : fields) {
        ModalDriver::TypeInto(m, QString::fromLatin1(field), QString::fromLatin1(text));
      }
      ModalDriver::ClickButton(m, QStringLiteral("OK"));
    };
  };
  const auto plant = [&](ExperimentSetup& setup) {
    PlantCommand(setup, order, parameters, result).Run();
  };
  // A fresh ModelCommands over the given setup, built per call.
  const auto models = [&](ExperimentSetup& setup) {
    return ModelCommands(setup, orders, samples, initialValues);
  };
  const CommandErrorCase cases[] = {
      {"plant parameter",
       {typeAndEnter({{"Edit1", "1"}}), typeAndEnter({{"ParamEdit2", "1,5.0"}})},
       plant,
       "'1,5.0' is not a valid floating point value."},
      {"plant picture missing",
       {typeAndEnter({{"Edit1", "3"}})},
       [&](ExperimentSetup& setup) {
         // The switch happens inside run, after the loop's reset, so only this case lacks
         // pictures; order 3 then needs a picture it cannot find.
         PictureFile::SetDataDirectory(noPictures.path());
         plant(setup);
       },
       "File not found."},
      {"difference equation",
       {typeAndEnter({{"Edit1", "-1"}, {"Edit2", "2"}})},
       [&](ExperimentSetup& setup) { models(setup).DifferenceEquation(); },
       "The orders of the left and right sides cannot be less than 0."},
      {"difference equation integer",
       {typeAndEnter({{"Edit1", "2.5"}, {"Edit2", "2"}})},
       [&](ExperimentSetup& setup) { models(setup).DifferenceEquation(); },
       "'2.5' is not a valid integer value."},
      {"impulse response",
       {typeAndEnter({{"Edit1", "25"}})},
       [&](ExperimentSetup& setup) { models(setup).ImpulseResponse(); },
       "The number of impulse response samples cannot be greater than 20."},
      {"given initial values",
       {typeAndEnter({{"TETA2", "x"}})},
       [&](ExperimentSetup& setup) {
         // Three parameters make the child named TETA2 exist to receive the "x".
         setup.ModelParamCount = 3;
         models(setup).GivenInitialValues();
       },
       "'x' is not a valid floating point value."},
  };
  const QString screenshots = qEnvironmentVariable("TALVIRA_SCREENSHOT_DIR");
  int index = 0;
  for (const CommandErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    ++index;
    // Reset for every case, since the picture case points it elsewhere.
    PictureFile::SetDataDirectory(QStringLiteral(TALVIRA_PICTURES_DIR));
    QString caption;
    QString message;
    ModalDriver driver;
    for (const ModalDriver::Action& answer : c.answers) driver.Expect(answer);
    // The error box is the last expected dialog: caption and message are read before Enter closes
    // it.
    driver.Expect([&](QWidget* m) {
      caption = m->windowTitle();
      message = ModalDriver::MessageText(m);
      if (!screenshots.isEmpty()) {
        m->grab().save(QDir(screenshots).filePath(QStringLiteral("en-ErrorBox-%1.png").arg(index)));
      }
      ModalDriver::PressEnter(m);
    });
    driver.Start();
    ExperimentSetup setup;
    // Each case ends in an error box, so Guard is expected to return false.
    EXPECT_FALSE(ErrorBox::Guard(nullptr, [&] { c.run(setup); }));
    // Seen lists the titles of the dialogs the driver met, printed when a step went unanswered.
    EXPECT_TRUE(driver.Done()) << driver.Seen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(caption.toStdString(), "Talvira");
    EXPECT_EQ(message.toStdString(), c.message);
  }
}

}  // namespace
}  // namespace talvira

// What the help says is what the program does: the worked example's numbers
// come from the plant discretisation, the quoted messages from the commands
// that show them, the menu names from the menu.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>

#include "AlphaPrompt.h"
#include "ErrorBox.h"
#include "FloatError.h"
#include "GammaPrompt.h"
#include "HelpTopics.h"
#include "ModelSetup.h"
#include "ObservationsPrompt.h"
#include "PictureFile.h"
#include "PlantDiscretisation.h"
#include "PlantSetup.h"
#include "ResultsWindow.h"
#include "RunCommand.h"
#include "TestProgram.h"

namespace talvira {
namespace {

// The texts of the elements of that class on a page, in order.
QStringList Marked(const QString& page, const QString& cssClass) {
  const QRegularExpression element(QStringLiteral("<(\\w+) class=\"%1\">(.*?)</\\1>").arg(cssClass),
                                   QRegularExpression::DotMatchesEverythingOption);
  QStringList texts;
  for (const QRegularExpressionMatch& m : element.globalMatch(HelpTopics::Source(page))) {
    texts.append(m.captured(2).replace(QChar(0x2212), QChar('-')));
  }
  return texts;
}

QStringList MarkedEverywhere(const QString& cssClass) {
  QStringList texts;
  for (const HelpTopics::Topic& topic : HelpTopics::All()) {
    texts.append(Marked(topic.page, cssClass));
  }
  return texts;
}

// The message box text of the failure a command ends with.
QString MessageOf(const std::function<void()>& command) {
  try {
    command();
  } catch (const ProgramError& error) {
    return ErrorBox::WithFullStop(QString::fromUtf8(error.what()));
  }
  return QStringLiteral("(no message)");
}

TEST(HelpContentTest, WorkedExampleMatchesTheDiscretisation) {
  const QString page = QStringLiteral("plant.html");
  // Rows KO, T1..T4, dT as the help tells the student to type them.
  const QStringList rows = Marked(page, QStringLiteral("in"));
  ASSERT_EQ(rows.size(), 6);
  ExperimentSetup setup;
  ASSERT_TRUE(PlantSetup::AcceptOrder(setup, "2"));
  for (int row = 1; row <= rows.size(); ++row) {
    PlantSetup::StoreRow(setup, row, rows[row - 1].toStdString(), '.');
  }
  PlantDiscretisation::Discretise(setup);

  const QStringList lines = Marked(page, QStringLiteral("po"));
  const QStringList values = Marked(page, QStringLiteral("coef"));
  ASSERT_EQ(lines.size(), 5);
  ASSERT_EQ(values.size(), 5);
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i - 1], QString::fromStdString(PlantSetup::ResultLine(setup, i, '.')));
    EXPECT_EQ(values[i - 1], QString::number(setup.ObjectTheta[i], 'g', 9));
  }
  // The denominator before division: D0, and Dj = aj * D0.
  const double d0 = setup.DenominatorLead;
  EXPECT_EQ(Marked(page, QStringLiteral("d0")), QStringList{QString::number(d0, 'g', 6)});
  EXPECT_EQ(Marked(page, QStringLiteral("d1")),
            QStringList{QString::number(setup.DenominatorCoefficients[1] * d0, 'g', 6)});
  EXPECT_EQ(Marked(page, QStringLiteral("d2")),
            QStringList{QString::number(setup.DenominatorCoefficients[2] * d0, 'g', 6)});
}

class HelpMessagesTest : public ProgramTest {};

// Every message the help quotes is produced, word for word, by the program
// in the situation the help describes; and every message listed here is
// explained somewhere in the help.
TEST_F(HelpMessagesTest, QuotedMessagesAreTheProgramsOwn) {
  QTemporaryDir pictures;
  ASSERT_TRUE(pictures.isValid());
  QFile broken(QDir(pictures.path()).filePath(QStringLiteral("broken.BMP")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a bitmap");
  broken.close();

  auto orderOne = [](const char* ko, const char* t1, const char* t2, const char* dt) {
    ExperimentSetup setup;
    PlantSetup::AcceptOrder(setup, "1");
    const char* rows[] = {ko, t1, t2, dt};
    for (int row = 1; row <= 4; ++row) {
      PlantSetup::StoreRow(setup, row, rows[row - 1], '.');
    }
    PlantDiscretisation::Discretise(setup);
  };
  // A run command over the test program's state, with its own prompts.
  ObservationsPrompt observations(&program->mainWindow);
  ResultsWindow results(&program->mainWindow);
  GammaPrompt gamma(&program->mainWindow);
  AlphaPrompt alpha(&program->mainWindow);
  RunCommand run(program->state, observations, results, gamma, alpha);

  struct Case {
    const char* message;
    std::function<void()> command;
  };
  ExperimentSetup scratch;
  const Case cases[] = {
      {"'2.5' is not a valid integer value.", [&] { PlantSetup::AcceptOrder(scratch, "2.5"); }},
      {"'x' is not a valid integer value.",
       [&] { ModelSetup::AcceptImpulseSamples(scratch, "x"); }},
      {"'' is not a valid integer value.",
       [&] { ModelSetup::AcceptDifferenceOrders(scratch, "", "3"); }},
      {"'x' is not a valid floating point value.",
       [&] { ModelSetup::StoreNoiseLevel(scratch, "x", '.'); }},
      {"'1,5' is not a valid floating point value.",
       [&] { ModelSetup::StoreNoiseLevel(scratch, "1,5", '.'); }},
      // All fields left at zero: 0/0.
      {"Invalid floating point operation.", [&] { orderOne("0", "0", "0", "0"); }},
      // 2*T1 = -h: a non-zero numerator over zero.
      {"Floating point division by zero.", [&] { orderOne("1", "-0.5", "0", "1"); }},
      {"Floating point overflow.", [&] { orderOne("1E39", "1", "0", "0.1"); }},
      {"File not found.", [&] { PictureFile::Load(QStringLiteral("missing.BMP")); }},
      {"Bitmap image is not valid.",
       [&] {
         PictureFile::SetDataDirectory(pictures.path());
         PictureFile::Load(QStringLiteral("broken.BMP"));
       }},
      {"Порядок левой и правой части не может быть меньше 0.",
       [&] { ModelSetup::AcceptDifferenceOrders(scratch, "-1", "2"); }},
      {"Сумма порядков левой и правой части не может быть больше 20.",
       [&] { ModelSetup::AcceptDifferenceOrders(scratch, "10", "11"); }},
      {"Число отсчетов ИПФ не может быть меньше 0.",
       [&] { ModelSetup::AcceptImpulseSamples(scratch, "-1"); }},
      {"Число отсчетов ИПФ не может быть больше 20.",
       [&] { ModelSetup::AcceptImpulseSamples(scratch, "21"); }},
      {"Объект не задан. Сначала задайте объект командой «ОБЪЕКТ», затем повторите «РЕШЕНИЕ».",
       [&] { run.Execute(); }},
      {"Количество наблюдений не должно превышать 1000000: графики хранят каждую точку.",
       [&] {
         program->state.setup.PlantOrder = 1;
         ModalDriver driver;
         driver.Expect(Confirm({{QStringLiteral("Edit1"), QStringLiteral("1000001")}}));
         driver.Start();
         run.Execute();
       }},
  };
  const QStringList quoted = MarkedEverywhere(QStringLiteral("msg"));
  QSet<QString> known;
  for (const Case& c : cases) {
    const QString message = QString::fromUtf8(c.message);
    SCOPED_TRACE(c.message);
    known.insert(message);
    EXPECT_EQ(MessageOf(c.command), message);
    EXPECT_TRUE(quoted.contains(message)) << "not explained in the help";
  }
  for (const QString& message : quoted) {
    EXPECT_TRUE(known.contains(message)) << "quoted but not checked: " << message.toStdString();
  }
}

// Every window the help describes is named by its caption as the program
// writes it, and the results window's buttons and pages by their captions.
TEST_F(HelpMessagesTest, WindowAndButtonCaptionsAreQuotedExactly) {
  QString allPages;
  for (const HelpTopics::Topic& topic : HelpTopics::All()) {
    allPages += HelpTopics::Source(topic.page);
  }
  ObservationsPrompt observations(&program->mainWindow);
  GammaPrompt gamma(&program->mainWindow);
  AlphaPrompt alpha(&program->mainWindow);
  ResultsWindow results(&program->mainWindow);
  const QWidget* windows[] = {
      &program->plantOrderDialog,
      &program->plantParametersDialog,
      &program->plantCoefficientsDialog,
      &program->modelOrdersDialog,
      &program->initialValuesDialog,
      &program->impulseSamplesDialog,
      &program->noiseLevelDialog,
      &program->aboutWindow,
      &observations,
      &gamma,
      &alpha,
      &results,
  };
  for (const QWidget* window : windows) {
    const QString caption = window->windowTitle().trimmed();
    SCOPED_TRACE(caption.toStdString());
    EXPECT_TRUE(allPages.contains(QStringLiteral("«") + caption + QStringLiteral("»")));
  }
  results.BuildRunPages(2);
  QStringList captions;
  for (const QPushButton* button : results.findChildren<QPushButton*>()) {
    if (!button->isHidden()) captions.append(button->text());
  }
  for (int i = 0; i < results.Pages()->count(); ++i) {
    if (!results.Pages()->tabText(i).startsWith(QStringLiteral("TETA["))) {
      captions.append(results.Pages()->tabText(i));
    }
  }
  captions.removeDuplicates();
  EXPECT_GE(captions.size(), 8);
  const QString resultsPage = HelpTopics::Source(QStringLiteral("ui-results.html"));
  for (const QString& caption : captions) {
    SCOPED_TRACE(caption.toStdString());
    EXPECT_TRUE(resultsPage.contains(QStringLiteral("«") + caption + QStringLiteral("»")));
  }
  results.ReleaseRunPages();
}

TEST_F(HelpMessagesTest, MenuNamesAreTheMenusCaptions) {
  QSet<QString> captions;
  for (const QAction* action : program->mainWindow.findChildren<QAction*>()) {
    captions.insert(action->text());
  }
  for (const QMenu* menu : program->mainWindow.findChildren<QMenu*>()) {
    captions.insert(menu->title());
  }
  const QStringList named = MarkedEverywhere(QStringLiteral("menu"));
  EXPECT_GT(named.size(), 50);
  for (const QString& name : named) {
    EXPECT_TRUE(captions.contains(name)) << "no menu item " << name.toStdString();
  }
  // Each method's page names its menu item, and so do the method tables.
  struct Method {
    const char* item;
    const char* page;
  };
  const Method methods[] = {
      {"N6", "rls.html"},
      {"N7", "stochastic.html"},
      {"N10", "kaczmarz.html"},
      {"N11", "gradient-quadratic.html"},
      {"N12", "gradient-modulus.html"},
      {"N13", "simplified-quadratic.html"},
      {"N14", "simplified-modulus.html"},
      {"N15", "sign.html"},
  };
  for (const Method& method : methods) {
    SCOPED_TRACE(method.page);
    const QString caption = MenuItem(program->mainWindow, method.item)->text();
    const QStringList onPage = Marked(QString::fromUtf8(method.page), QStringLiteral("menu"));
    ASSERT_FALSE(onPage.isEmpty());
    EXPECT_EQ(onPage.first(), caption);
    EXPECT_TRUE(Marked(QStringLiteral("methods.html"), QStringLiteral("menu")).contains(caption));
    EXPECT_TRUE(Marked(QStringLiteral("ui-method.html"), QStringLiteral("menu")).contains(caption));
  }
}

}  // namespace
}  // namespace talvira

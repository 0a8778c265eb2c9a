// What the help says is what the program does: the worked example's numbers
// come from the plant discretisation, the quoted messages from the commands
// that show them, the menu names from the menu, the captions and the status
// lines from the windows.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <functional>

#include "AlphaPrompt.h"
#include "CompareDialog.h"
#include "ComparisonCommand.h"
#include "ErrorBox.h"
#include "ExperimentDocument.h"
#include "FloatError.h"
#include "GammaPrompt.h"
#include "HelpMarkup.h"
#include "HelpTopics.h"
#include "MethodComparisonWindow.h"
#include "MethodRunner.h"
#include "MethodTable.h"
#include "ModelSetup.h"
#include "ObservationsPrompt.h"
#include "PictureFile.h"
#include "PlantDiscretisation.h"
#include "PlantSetup.h"
#include "ProgramTest.h"
#include "ResultsWindow.h"
#include "RunCommand.h"

namespace talvira {
namespace {

QStringList Marked(const QString& page, const QString& cssClass) {
  return HelpMarkup::Marked(page, cssClass);
}

QStringList MarkedEverywhere(const QString& cssClass) {
  QStringList pages;
  for (const HelpTopics::Topic& topic : HelpTopics::All()) pages.append(topic.page);
  return HelpMarkup::Marked(pages, cssClass);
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

// The text of the error box a command shows, without throwing.
QString BoxedMessageOf(const std::function<void()>& command) {
  QString message = QStringLiteral("(no message)");
  ModalDriver driver;
  driver.Expect([&message](QWidget* modal) {
    message = ModalDriver::MessageText(modal);
    ModalDriver::PressEnter(modal);
  });
  driver.Start();
  command();
  EXPECT_TRUE(driver.Done());
  return message;
}

void WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(content);
}

// The plant of order 1 with KO = 1, T1 = 1, h = 0.5 and a model of its structure.
void SetEasyExperiment(ExperimentSetup& setup) {
  ASSERT_TRUE(PlantSetup::AcceptOrder(setup, "1"));
  const char* rows[] = {"1", "1", "0", "0.5"};
  for (int row = 1; row <= 4; ++row) {
    PlantSetup::StoreRow(setup, row, rows[row - 1], '.');
  }
  PlantDiscretisation::Discretise(setup);
  ModelSetup::AcceptDifferenceOrders(setup, "1", "2");
}

// The captions a window shows on its buttons, check boxes, one-line labels,
// lists of choices, tabs (but the per-parameter ones) and table headers; a
// header's iteration count is written as the help writes it, "<i>N</i>".
QStringList CaptionsOf(const QWidget& window, const QList<const QWidget*>& skipped, int n = -1) {
  QStringList captions;
  for (const QPushButton* button : window.findChildren<QPushButton*>()) {
    if (!button->isHidden() && !skipped.contains(button)) captions.append(button->text());
  }
  for (const QCheckBox* check : window.findChildren<QCheckBox*>()) {
    if (!skipped.contains(check)) captions.append(check->text());
  }
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->wordWrap() && !label->text().isEmpty() && !skipped.contains(label)) {
      captions.append(label->text());
    }
  }
  for (const QComboBox* choices : window.findChildren<QComboBox*>()) {
    for (int i = 0; i < choices->count(); ++i) captions.append(choices->itemText(i));
  }
  for (const QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->tabText(i).startsWith(QStringLiteral("TETA["))) captions.append(tabs->tabText(i));
    }
  }
  for (const QTableWidget* table : window.findChildren<QTableWidget*>()) {
    for (int column = 0; column < table->columnCount(); ++column) {
      if (const QTableWidgetItem* header = table->horizontalHeaderItem(column)) {
        QString text = header->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (n >= 0) text.replace(QString::number(n), QStringLiteral("<i>N</i>"));
        captions.append(text);
      }
    }
  }
  captions.removeDuplicates();
  return captions;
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
  // A comparison whose dialog is answered by `answer` before Enter.
  auto compare = [&](const std::function<void(CompareDialog&)>& answer) {
    ModalDriver driver;
    driver.Expect([&](QWidget* modal) {
      answer(program->Compare());
      ModalDriver::PressEnter(modal);
    });
    driver.Start();
    program->Comparison().Execute();
  };
  // The files of the experiment messages, opened by the name the help shows.
  const QString file = QStringLiteral("опыт.json");
  const QByteArray valid =
      R"({"plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.5},
          "input": "white-noise", "noise_level": 0, "model": {"left_order": 1, "right_order": 2},
          "method": "rls", "alpha": 1000, "observations": 100})";
  auto openWith = [&](const QByteArray& from, const QByteArray& to) {
    QByteArray content = valid;
    ASSERT_TRUE(content.contains(from));
    WriteFile(file, content.replace(from, to));
    program->Document().Open(file);
  };

  // "РЕШЕНИЕ" with a method and the texts typed into its prompts in turn.
  auto runWith = [&](Method method, std::initializer_list<const char*> typed) {
    SetEasyExperiment(program->State().setup);
    program->State().setup.EstimationMethod = method;
    ModalDriver driver;
    for (const char* text : typed) {
      driver.Expect(Confirm({{QStringLiteral("Edit1"), QString::fromUtf8(text)}}));
    }
    driver.Start();
    program->Run().Execute();
  };
  struct Case {
    const char* message;
    std::function<void()> command;
    bool boxed = false;  // shown in a box by the command itself, not thrown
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
       [&] { program->Run().Execute(); }},
      {"Объект не задан. Сначала задайте объект командой «ОБЪЕКТ», затем повторите сравнение.",
       [&] { program->Comparison().Execute(); }},
      {"Эксперимент не сохранен в «опыт.json»: объект не задан. Задайте его командой «ОБЪЕКТ».",
       [&] { program->Document().SaveTo(file); }, true},
      {"Эксперимент не открыт: в файле «опыт.json» поле «plant.order»: должно быть от 1 до 3, а "
       "не 4. Задания остались прежними.",
       [&] { openWith(R"("order": 1)", R"("order": 4)"); }, true},
      {"Эксперимент не открыт: в файле «опыт.json» поле «colour»: неизвестное поле. Задания "
       "остались прежними.",
       [&] { openWith(R"("input")", R"("colour": "red", "input")"); }, true},
      {"Эксперимент не открыт: в файле «опыт.json» поле «noise_level»: должно быть числом. "
       "Задания остались прежними.",
       [&] { openWith(R"("noise_level": 0)", R"("noise_level": [0])"); }, true},
      // A new order taken, its plant dialog then cancelled: the coefficients
      // are still those of order 1.
      {"Коэффициенты объекта не вычислены для порядка 2. Задайте объект заново командой «ОБЪЕКТ», "
       "затем повторите «РЕШЕНИЕ».",
       [&] {
         SetEasyExperiment(program->State().setup);
         ASSERT_TRUE(PlantSetup::AcceptOrder(program->State().setup, "2"));
         program->Run().Execute();
       }},
      {"Количество наблюдений не должно превышать 1000000: графики хранят каждую точку.",
       [&] {
         SetEasyExperiment(program->State().setup);
         ModalDriver driver;
         driver.Expect(Confirm({{QStringLiteral("Edit1"), QStringLiteral("1000001")}}));
         driver.Start();
         program->Run().Execute();
       }},
      // The plant is set from here on.
      {"Отметьте хотя бы один метод для сравнения.",
       [&] {
         compare([](CompareDialog& dialog) {
           for (int method = 0; method < static_cast<int>(MethodTable::kCount); ++method) {
             dialog.MethodCheck(method)->setChecked(false);
           }
         });
       }},
      {"'x': зерно генератора должно быть целым числом от 0 до 4294967295.",
       [&] {
         compare([](CompareDialog& dialog) {
           for (int method = 0; method < 8; ++method) dialog.MethodCheck(method)->setChecked(true);
           dialog.ObservationsField()->setText("100");
           dialog.SeedField()->setText("x");
         });
       }},
      // The coefficients of the two methods for a changing plant, refused at
      // their prompts after N and ALPHA.
      {"Коэффициент забывания ЛЯМБДА должен быть больше 0 и не больше 1.",
       [&] {
         runWith(Method::kRlsForgetting, {"10", "100", "2"});
       }},
      {"Предел следа P должен быть больше 0; пустое поле: без предела.",
       [&] {
         runWith(Method::kRlsForgetting, {"10", "100", "0.98", "0"});
       }},
      {"Дисперсия дрейфа q не может быть меньше 0.",
       [&] {
         runWith(Method::kKalman, {"10", "100", "-1"});
       }},
      {"Дисперсия помехи r должна быть больше 0.",
       [&] {
         runWith(Method::kKalman, {"10", "100", "0", "0"});
       }},
  };
  const QStringList quoted = MarkedEverywhere(QStringLiteral("msg"));
  QSet<QString> known;
  for (const Case& c : cases) {
    const QString message = QString::fromUtf8(c.message);
    SCOPED_TRACE(c.message);
    known.insert(message);
    EXPECT_EQ(c.boxed ? BoxedMessageOf(c.command) : MessageOf(c.command), message);
    EXPECT_TRUE(quoted.contains(message)) << "not explained in the help";
  }
  for (const QString& message : quoted) {
    EXPECT_TRUE(known.contains(message)) << "quoted but not checked: " << message.toStdString();
  }
}

// Every window the help describes is named by its caption as the program
// writes it, and the buttons, check boxes, labels, pages and table columns of
// the results and comparison windows by their captions on their own pages.
TEST_F(HelpMessagesTest, WindowAndButtonCaptionsAreQuotedExactly) {
  QString allPages;
  for (const HelpTopics::Topic& topic : HelpTopics::All()) {
    allPages += HelpTopics::Source(topic.page);
  }
  const QWidget* windows[] = {
      &program->PlantOrder(),
      &program->PlantParameters(),
      &program->PlantCoefficients(),
      &program->ModelOrders(),
      &program->InitialValues(),
      &program->ImpulseSamples(),
      &program->NoiseLevel(),
      &program->About(),
      &program->Observations(),
      &program->Gamma(),
      &program->Alpha(),
      &program->Results(),
      &program->Compare(),
      &program->ComparisonWindow(),
      &program->PlantChanges(),
      &program->Lambda(),
      &program->TraceLimit(),
      &program->DriftVariance(),
      &program->NoiseVariance(),
  };
  for (const QWidget* window : windows) {
    const QString caption = window->windowTitle().trimmed();
    SCOPED_TRACE(caption.toStdString());
    EXPECT_TRUE(allPages.contains(QStringLiteral("«") + caption + QStringLiteral("»")));
  }

  // The results window with the pages of a run; a comparison of one method
  // over 20 observations fills the comparison window's table header.
  program->Results().BuildRunPages(2);
  SetEasyExperiment(program->State().setup);
  constexpr int kObservations = 20;
  ExperimentState experiment = program->State();
  experiment.setup.ObservationCount = kObservations;
  MethodRunner runner(experiment, {{Method::kRls, 1000}}, 7);
  runner.SetSeries(true);
  runner.Run(1);
  program->ComparisonWindow().Fill(runner, {QStringLiteral("1000")});
  CompareDialog& dialog = program->Compare();
  QList<const QWidget*> dialogSkipped = {dialog.OkButton(), dialog.CancelButton()};
  for (int method = 0; method < static_cast<int>(MethodTable::kCount); ++method) {
    dialogSkipped.append(dialog.MethodCheck(method));  // the menu's names, checked below
  }
  struct Case {
    const QWidget* window;
    QList<const QWidget*> skipped;
    int iterations;
    const char* page;
    int atLeast;  // captions expected, so that a window left empty cannot pass
  };
  const Case cases[] = {
      // The labels of the numbers of a run are explained, not quoted.
      {&program->Results(),
       {program->Results().ErrorLabel(), program->Results().ComparisonCaption(),
        program->Results().SeedLabel()},
       -1,
       "ui-results.html",
       9},
      {&dialog, dialogSkipped, -1, "ui-compare.html", 5},
      {&program->ComparisonWindow(), {}, kObservations, "ui-compare.html", 16},
      {&program->PlantChanges(),
       {program->PlantChanges().OkButton(), program->PlantChanges().CancelButton()},
       -1,
       "tracking.html",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const QStringList captions = CaptionsOf(*c.window, c.skipped, c.iterations);
    EXPECT_GE(captions.size(), c.atLeast) << captions.join(QStringLiteral(" / ")).toStdString();
    const QString page = HelpTopics::Source(QString::fromUtf8(c.page));
    for (const QString& caption : captions) {
      SCOPED_TRACE(caption.toStdString());
      EXPECT_TRUE(page.contains(QStringLiteral("«") + caption + QStringLiteral("»")));
    }
  }
  // The comparison dialog's methods are the menu's, named on its page.
  for (int method = 0; method < static_cast<int>(MethodTable::kCount); ++method) {
    EXPECT_TRUE(Marked(QStringLiteral("ui-method.html"), QStringLiteral("menu"))
                    .contains(dialog.MethodCheck(method)->text()));
  }
  program->ComparisonWindow().Clear();
  program->Results().ReleaseRunPages();
}

// The status line the help shows is the program's: at start, and with the
// worked example's plant and a model of its structure.
TEST_F(HelpMessagesTest, StatusLinesAreTheProgramsOwn) {
  const QStringList quoted = MarkedEverywhere(QStringLiteral("status"));
  ASSERT_EQ(quoted.size(), 2);
  EXPECT_EQ(quoted[0], program->Main().StatusLine()->text());

  const QStringList rows = Marked(QStringLiteral("plant.html"), QStringLiteral("in"));
  ASSERT_EQ(rows.size(), 6);
  ExperimentSetup& setup = program->State().setup;
  ASSERT_TRUE(PlantSetup::AcceptOrder(setup, "2"));
  for (int row = 1; row <= rows.size(); ++row) {
    PlantSetup::StoreRow(setup, row, rows[row - 1].toStdString(), '.');
  }
  PlantDiscretisation::Discretise(setup);
  ModelSetup::AcceptDifferenceOrders(setup, "2", "3");
  // A command without a dialog brings the line up to date.
  MenuItem(program->Main(), "N8")->trigger();
  EXPECT_EQ(quoted[1], program->Main().StatusLine()->text());
}

// The question about unsaved changes, and its buttons, as the help quotes them.
TEST_F(HelpMessagesTest, UnsavedChangesQuestionIsTheProgramsOwn) {
  SetEasyExperiment(program->State().setup);
  ASSERT_TRUE(program->Document().SaveTo(QStringLiteral("опыт.json")));
  MenuItem(program->Main(), "N5")->trigger();  // the step input: a change
  QString question;
  QStringList buttons;
  ModalDriver driver;
  driver.Expect([&](QWidget* modal) {
    question = ModalDriver::MessageText(modal);
    for (const QPushButton* button : modal->findChildren<QPushButton*>()) {
      buttons.append(button->text());
    }
    ModalDriver::PressEscape(modal);
  });
  driver.Start();
  EXPECT_FALSE(program->Document().MayDiscard());
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(Marked(QStringLiteral("ui-experiment.html"), QStringLiteral("question")),
            QStringList{question});
  EXPECT_EQ(buttons.size(), 3);
  const QString page = HelpTopics::Source(QStringLiteral("ui-experiment.html"));
  for (const QString& button : buttons) {
    SCOPED_TRACE(button.toStdString());
    EXPECT_TRUE(page.contains(QStringLiteral("«") + button + QStringLiteral("»")));
  }
}

TEST_F(HelpMessagesTest, MenuNamesAreTheMenusCaptions) {
  QSet<QString> captions;
  for (const QAction* action : program->Main().findChildren<QAction*>()) {
    captions.insert(action->text());
  }
  for (const QMenu* menu : program->Main().findChildren<QMenu*>()) {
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
      {"Method8", "rls-forgetting.html"},
      {"Method9", "kalman.html"},
  };
  for (const Method& method : methods) {
    SCOPED_TRACE(method.page);
    const QString caption = MenuItem(program->Main(), method.item)->text();
    const QStringList onPage = Marked(QString::fromUtf8(method.page), QStringLiteral("menu"));
    ASSERT_FALSE(onPage.isEmpty());
    EXPECT_EQ(onPage.first(), caption);
    EXPECT_TRUE(Marked(QStringLiteral("methods.html"), QStringLiteral("menu")).contains(caption));
    EXPECT_TRUE(Marked(QStringLiteral("ui-method.html"), QStringLiteral("menu")).contains(caption));
  }
  // The items after the designed ones, each on the page that explains it.
  struct Item {
    const char* name;
    const char* page;
  };
  const Item items[] = {
      {"CompareMethods", "ui-compare.html"},       {"CompareMethods", "ui-method.html"},
      {"OpenExperiment", "ui-experiment.html"},    {"SaveExperiment", "ui-experiment.html"},
      {"SaveExperimentAs", "ui-experiment.html"},  {"ExperimentMenu", "ui-experiment.html"},
      {"RecentExperiments", "ui-experiment.html"}, {"PlantChanges", "tracking.html"},
      {"ExperimentMenu", "tracking.html"},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.name);
    const QString name = QString::fromLatin1(item.name);
    QString caption;
    if (const QAction* action = program->Main().findChild<QAction*>(name)) {
      caption = action->text();
    } else if (const QMenu* menu = program->Main().findChild<QMenu*>(name)) {
      caption = menu->title();
    }
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_TRUE(Marked(QString::fromUtf8(item.page), QStringLiteral("menu")).contains(caption));
  }
}

// The numbers the tracking page quotes from the two example experiments are
// those talvira-batch computes from the files: the mean relative parameter
// errors in per cent with one decimal, and the iterations to settle below
// 10 % after the jump. The English page quotes the same numbers.
TEST(HelpContentTest, TrackingExamplesAreQuotedAsTheBatchToolComputesThem) {
  auto run = [](const char* name) {
    QProcess batch;
    batch.start(QStringLiteral(TALVIRA_BATCH_EXE),
                {QStringLiteral(TALVIRA_EXAMPLES_DIR "/") + QString::fromLatin1(name)});
    EXPECT_TRUE(batch.waitForFinished(60000));
    EXPECT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().toStdString();
    QJsonObject byMethod;
    for (const QJsonValue method : QJsonDocument::fromJson(batch.readAllStandardOutput())
                                       .object()[QStringLiteral("methods")]
                                       .toArray()) {
      byMethod[method[QStringLiteral("method")].toString()] = method;
    }
    return byMethod;
  };
  auto percent = [](const QJsonValue& method) {
    return QString::number(100 * method[QStringLiteral("mean_relative_parameter_error")].toDouble(),
                           'f', 1);
  };
  auto settled = [](const QJsonValue& method) {
    return QString::number(
        method[QStringLiteral("plant_changes")][0][QStringLiteral("settled_10pct_after")].toInt());
  };
  const QJsonObject jump = run("gain-and-lag-jump.json");
  const QJsonObject drift = run("lag-drift.json");
  const QString rls = QStringLiteral("rls");
  const QString forgetting = QStringLiteral("rls-forgetting");
  const QString kalman = QStringLiteral("kalman");
  ASSERT_TRUE(jump[rls][QStringLiteral("plant_changes")][0][QStringLiteral("settled_10pct_after")]
                  .isNull());
  const QStringList expected = {percent(jump[rls]),         percent(jump[forgetting]),
                                percent(jump[kalman]),      settled(jump[forgetting]),
                                settled(jump[kalman]),      percent(drift[rls]),
                                percent(drift[forgetting]), percent(drift[kalman])};
  EXPECT_EQ(Marked(QStringLiteral("tracking.html"), QStringLiteral("ex")), expected);
  QFile english(QStringLiteral(TALVIRA_HELP_DIR "/en/pages/tracking.html"));
  ASSERT_TRUE(english.open(QIODevice::ReadOnly));
  const QRegularExpression marked(QStringLiteral("<span class=\"ex\">(.*?)</span>"));
  QStringList quoted;
  for (const QRegularExpressionMatch& m :
       marked.globalMatch(QString::fromUtf8(english.readAll()))) {
    quoted.append(m.captured(1));
  }
  EXPECT_EQ(quoted, expected);
}

}  // namespace
}  // namespace talvira

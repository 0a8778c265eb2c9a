// "СРАВНИТЬ МЕТОДЫ…" end to end: the dialog, the runs in threads with their
// progress and Cancel, the comparison window, and every row against a single
// run of "РЕШЕНИЕ" with the comparison's seed.

#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMimeData>
#include <QSplitter>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <optional>
#include <vector>

#include "ChartPainter.h"
#include "CompareDialog.h"
#include "ComparisonChart.h"
#include "ComparisonCommand.h"
#include "MethodCaptions.h"
#include "MethodComparisonWindow.h"
#include "MethodRunner.h"
#include "MethodTable.h"
#include "ResultChart.h"
#include "RunFixture.h"

namespace talvira {
namespace {

class ComparisonTest : public RunFixture {
 protected:
  ComparisonTest() {
    comparison.SetSettingsFile(SettingsFile());
    comparison.SetThreadCount(2);
    // The runs go straight to the comparison window however busy the machine;
    // the test of Cancel shows the progress window at once instead.
    comparison.SetProgressDelay(60000);
  }

  // Order-2 plant, model of its structure, some noise.
  void DefineExperiment() {
    DefineSecondOrderPlant();
    SetModel(3, 2);
    state.setup.NoiseLevel = 0.001;
  }

  // Fills the comparison dialog and confirms it: coefficients by method, the
  // methods left out unticked.
  static ModalDriver::Action Compare(const QString& observations,
                                     const std::vector<std::pair<int, QString>>& coefficients) {
    return [observations, coefficients](QWidget* modal) {
      auto* dialog = qobject_cast<CompareDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      for (int method = 0; method < static_cast<int>(MethodTable::kCount); ++method) {
        dialog->MethodCheck(method)->setChecked(false);
      }
      for (const auto& [method, text] : coefficients) {
        dialog->MethodCheck(method)->setChecked(true);
        ModalDriver::TypeInto(modal, QStringLiteral("Coefficient%1").arg(method), text);
      }
      ModalDriver::TypeInto(modal, QStringLiteral("Observations"), observations);
      ModalDriver::TypeInto(modal, QStringLiteral("Seed"), QString::number(kSeed));
      ModalDriver::PressEnter(modal);
    };
  }
  bool ExecuteComparison() {
    return ErrorBox::Guard(nullptr, [this] { comparison.Execute(); });
  }
  QString SettingsFile() const { return scratch.filePath(QStringLiteral("settings.ini")); }

  // The remembered choices stay here, never in the user's settings.
  QTemporaryDir scratch;
  CompareDialog dialog;
  MethodComparisonWindow window;
  ComparisonCommand comparison{state,       dialog,     window, command, observationsPrompt,
                               gammaPrompt, alphaPrompt};
};

// What a row of the comparison keeps, copied while its window is open.
struct Row {
  bool completed;
  std::string error;
  OneBasedArray<double, kModelCapacity> theta;
  std::vector<double> outputError;
  QString squaredError;
  QString message;
};

// A series of one value per iteration against a chart's points (k, value).
bool SameBits(const std::vector<double>& a, const QCPGraphDataContainer& b) {
  if (static_cast<int>(a.size()) != b.size()) return false;
  auto it = b.constBegin();
  for (std::size_t k = 0; k < a.size(); ++k, ++it) {
    const QCPGraphData point(static_cast<double>(k), a[k]);
    if (std::memcmp(&point, &*it, sizeof point) != 0) return false;
  }
  return true;
}

TEST_F(ComparisonTest, EveryRowEqualsASingleRunWithTheSeedAndADivergingOneFailsAlone) {
  DefineExperiment();
  struct Case {
    Method method;
    QString coefficient;
    const char* failure;  // nullptr: the run completes
  };
  const Case cases[] = {
      {Method::kRls, QStringLiteral("1000"), nullptr},
      {Method::kStochasticApproximation, QStringLiteral("0.5"), nullptr},
      {Method::kKaczmarz, QStringLiteral("0.01"), nullptr},
      // A step far too large for the signal: the estimates overflow.
      {Method::kGradientQuadratic, QStringLiteral("1E6"), "Floating point overflow"},
      {Method::kGradientModulus, QStringLiteral("0.001"), nullptr},
      {Method::kSimplifiedQuadratic, QStringLiteral("0.05"), nullptr},
      {Method::kSimplifiedModulus, QStringLiteral("0.001"), nullptr},
      {Method::kSign, QStringLiteral("0.0001"), nullptr},
  };
  std::vector<std::pair<int, QString>> coefficients;
  for (const Case& c : cases) coefficients.emplace_back(int(c.method), c.coefficient);
  const ExperimentSetup before = state.setup;

  std::vector<Row> rows;
  QString copied;
  ModalDriver driver;
  driver.Expect(Compare(QStringLiteral("3000"), coefficients));
  driver.Expect([&](QWidget* modal) {
    EXPECT_EQ(modal, &window);
    const MethodRunner* runner = comparison.Runner();
    EXPECT_EQ(window.SeedField()->text(), QString::number(kSeed));
    EXPECT_EQ(window.Table()->rowCount(), 8);
    EXPECT_EQ(window.OutputErrorChart()->graphCount(), 8);
    EXPECT_EQ(window.ParameterErrorChart()->graphCount(), 8);
    for (int row = 0; runner != nullptr && row < 8; ++row) {
      const MethodRunner::Outcome& outcome = runner->Outcomes()[row];
      // The series went into the charts: the output error as the row's line shows it.
      auto* line =
          qobject_cast<QCPPlottableLegendItem*>(window.OutputErrorChart()->legend->item(row));
      ASSERT_NE(line, nullptr);
      std::vector<double> outputError;
      for (const QCPGraphData& point : *static_cast<QCPGraph*>(line->plottable())->data()) {
        outputError.push_back(point.value);
      }
      rows.push_back(
          {outcome.Completed(), outcome.error, outcome.modelTheta, outputError,
           window.Table()->item(row, MethodComparisonWindow::kSquaredErrorColumn)->text(),
           window.Table()->item(row, MethodComparisonWindow::kMessageColumn)->text()});
      EXPECT_EQ(window.Table()->item(row, 0)->text(), MethodCaptions::Caption(Method(row)));
      // The legends list the methods in the rows' order.
      for (ComparisonChart* chart : {window.OutputErrorChart(), window.ParameterErrorChart()}) {
        auto* entry = qobject_cast<QCPPlottableLegendItem*>(chart->legend->item(row));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->plottable()->name(), MethodCaptions::Caption(Method(row)));
      }
    }
    window.CopyTable();
    copied = QGuiApplication::clipboard()->text();
    ModalDriver::ClickButton(modal, QStringLiteral("Закрыть"));
  });
  driver.Start(20000);
  EXPECT_TRUE(ExecuteComparison());
  ASSERT_TRUE(driver.Done()) << driver.Pending();
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(copied.count(QLatin1Char('\n')), 9) << qPrintable(copied);
  EXPECT_TRUE(copied.startsWith(QStringLiteral("Метод\tАЛЬФА / GAMMA\t"))) << qPrintable(copied);
  // The comparison worked on copies: the experiment in force is as it was.
  EXPECT_EQ(std::memcmp(&state.setup.ModelTheta, &before.ModelTheta, sizeof before.ModelTheta), 0);
  EXPECT_EQ(state.setup.EstimationMethod, before.EstimationMethod);

  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.method));
    const Row& row = rows[int(c.method)];
    // The same method through "РЕШЕНИЕ" with the comparison's seed.
    state.setup = before;
    state.setup.EstimationMethod = c.method;
    command.SetSeedSource([] { return kSeed; });
    QString message;
    ModalDriver single;
    single.Expect(Answer(QStringLiteral("3000")));
    single.Expect(Answer(c.coefficient));
    if (c.failure != nullptr) {
      single.Expect(ReadMessage(&message));
    } else {
      single.Expect(InspectResults([&] {
        EXPECT_EQ(resultsWindow.ErrorField()->text(), row.squaredError);
        EXPECT_TRUE(SameBits(row.outputError, *resultsWindow.ErrorSeries()->data()));
      }));
    }
    single.Start(20000);
    ExecuteGuarded();
    EXPECT_TRUE(single.Done());
    EXPECT_EQ(std::memcmp(&state.setup.ModelTheta, &row.theta, sizeof row.theta), 0);
    if (c.failure != nullptr) {
      EXPECT_FALSE(row.completed);
      EXPECT_EQ(row.error, c.failure);
      EXPECT_TRUE(message.startsWith(QString::fromLatin1(c.failure))) << qPrintable(message);
      EXPECT_TRUE(row.message.startsWith(QString::fromLatin1(c.failure)));
      EXPECT_EQ(row.squaredError, MethodComparisonWindow::kNever);
    } else {
      EXPECT_TRUE(row.completed) << row.error;
      EXPECT_TRUE(row.message.isEmpty());
    }
  }
}

TEST_F(ComparisonTest, CancelStopsTheRunsAndTheProgramGoesOn) {
  DefineExperiment();
  const std::vector<std::pair<int, QString>> all = {
      {0, QStringLiteral("1000")},  {1, QStringLiteral("0.5")},   {2, QStringLiteral("0.01")},
      {3, QStringLiteral("0.01")},  {4, QStringLiteral("0.001")}, {5, QStringLiteral("0.01")},
      {6, QStringLiteral("0.001")}, {7, QStringLiteral("0.0001")}};
  bool midway = false;
  bool allCancelled = false;
  // On a fast machine the runs could end before a delayed progress window shows.
  comparison.SetProgressDelay(0);
  ModalDriver driver;
  driver.Expect(Compare(QStringLiteral("1000000"), all));
  driver.Expect([&](QWidget* modal) {
    const MethodRunner* runner = comparison.Runner();
    ASSERT_NE(runner, nullptr);
    // Mid-comparison: some iterations done, not all.
    QElapsedTimer deadline;
    deadline.start();
    while (runner->DoneIterations() == 0 && deadline.elapsed() < 20000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const std::int64_t doneAtCancel = runner->DoneIterations();
    midway = doneAtCancel > 0 && doneAtCancel < runner->TotalIterations();
    ModalDriver::ClickButton(modal, QStringLiteral("Cancel"));
    deadline.restart();
    while (!runner->Finished() && deadline.elapsed() < 20000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    allCancelled = runner->Finished();
    for (const MethodRunner::Outcome& outcome : runner->Outcomes()) {
      allCancelled = allCancelled && outcome.status == MethodRunner::Status::kCancelled;
    }
  });
  driver.Start(30000);
  EXPECT_TRUE(ExecuteComparison());
  EXPECT_TRUE(driver.Done());
  EXPECT_TRUE(midway);
  EXPECT_TRUE(allCancelled);
  EXPECT_EQ(comparison.Runner(), nullptr);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(driver.Seen().size(), 2) << qPrintable(driver.Seen().join(QStringLiteral(" | ")));

  // The next comparison runs as usual.
  comparison.SetProgressDelay(60000);
  int rowsShown = -1;
  ModalDriver again;
  again.Expect(
      Compare(QStringLiteral("100"), {{0, QStringLiteral("1000")}, {7, QStringLiteral("0.01")}}));
  again.Expect([&](QWidget* modal) {
    rowsShown = window.Table()->rowCount();
    ModalDriver::ClickButton(modal, QStringLiteral("Закрыть"));
  });
  again.Start(20000);
  EXPECT_TRUE(ExecuteComparison());
  EXPECT_TRUE(again.Done());
  EXPECT_EQ(rowsShown, 2);
}

TEST_F(ComparisonTest, RepeatRunsTheRowThroughTheRunCommandWithTheSeed) {
  DefineExperiment();
  // Given initial values: a run goes on from the estimates in force, so each
  // repeat must start again from the comparison's starting point.
  state.setup.InitialValuesGiven = true;
  for (int i = 1; i <= 5; ++i) {
    state.setup.ModelTheta[i] = 0.1 * i;
    state.setup.AdjustFlags[i] = 1;
  }
  struct RepeatCase {
    int row;
    QString coefficient;
  };
  const RepeatCase repeats[] = {{1, QStringLiteral("0.01")}, {0, QStringLiteral("1000")}};
  std::vector<QString> squaredErrors;
  std::vector<OneBasedArray<double, kModelCapacity>> thetas;
  std::vector<QString> shown;
  std::vector<OneBasedArray<double, kModelCapacity>> after;

  auto repeatRow = [this](int row) {
    window.Table()->selectRow(row);
    QMetaObject::invokeMethod(window.RepeatButton(), &QPushButton::click, Qt::QueuedConnection);
  };
  ModalDriver driver;
  driver.Expect(Compare(QStringLiteral("500"), {{int(Method::kRls), QStringLiteral("1000")},
                                                {int(Method::kKaczmarz), QStringLiteral("0.01")}}));
  driver.Expect([&](QWidget*) {
    for (int row = 0; row < 2; ++row) {
      squaredErrors.push_back(
          window.Table()->item(row, MethodComparisonWindow::kSquaredErrorColumn)->text());
      thetas.push_back(comparison.Runner()->Outcomes()[row].modelTheta);
    }
    repeatRow(repeats[0].row);
  });
  for (std::size_t i = 0; i < std::size(repeats); ++i) {
    const RepeatCase& c = repeats[i];
    driver.Expect([this](QWidget* modal) {
      EXPECT_EQ(modal, &observationsPrompt);
      EXPECT_EQ(observationsPrompt.Text(), QStringLiteral("500"));
      ModalDriver::PressEnter(modal);
    });
    driver.Expect([this, c](QWidget* modal) {
      EXPECT_EQ(modal, c.row == 0 ? static_cast<QWidget*>(&alphaPrompt) : &gammaPrompt);
      EXPECT_EQ(static_cast<PromptDialog*>(modal)->Text(), c.coefficient);
      ModalDriver::PressEnter(modal);
    });
    driver.Expect([&, i](QWidget* modal) {
      EXPECT_EQ(modal, &resultsWindow);
      shown.push_back(resultsWindow.ErrorField()->text());
      ModalDriver::ClickButton(modal, QStringLiteral("Закрыть"));
      after.push_back(state.setup.ModelTheta);
      if (i + 1 < std::size(repeats)) {
        repeatRow(repeats[i + 1].row);
      } else {
        QMetaObject::invokeMethod(&window, &QDialog::accept, Qt::QueuedConnection);
      }
    });
  }
  driver.Start(20000);
  EXPECT_TRUE(ExecuteComparison());
  ASSERT_TRUE(driver.Done()) << driver.Pending();
  ASSERT_EQ(shown.size(), 2u);
  for (std::size_t i = 0; i < std::size(repeats); ++i) {
    SCOPED_TRACE(repeats[i].row);
    EXPECT_EQ(shown[i], squaredErrors[repeats[i].row]);
    EXPECT_EQ(std::memcmp(&after[i], &thetas[repeats[i].row], sizeof after[i]), 0);
  }
  // The last repeat chose its method, as the menu would.
  EXPECT_EQ(state.setup.EstimationMethod, Method::kRls);
}

TEST_F(ComparisonTest, ChartButtonsCopyAndPrintTheirOwnChart) {
  DefineExperiment();
  QClipboard* clipboard = QGuiApplication::clipboard();
  QStringList messages;
  ModalDriver driver;
  driver.Expect(Compare(QStringLiteral("200"), {{int(Method::kRls), QStringLiteral("1000")},
                                                {int(Method::kSign), QStringLiteral("0.01")}}));
  driver.Expect([&](QWidget* modal) {
    window.resize(1200, 900);
    struct ChartCase {
      const char* prefix;
      ComparisonChart* chart;
      ComparisonChart* other;
    };
    const ChartCase cases[] = {
        {"Output", window.OutputErrorChart(), window.ParameterErrorChart()},
        {"Parameter", window.ParameterErrorChart(), window.OutputErrorChart()}};
    for (const ChartCase& c : cases) {
      SCOPED_TRACE(c.prefix);
      auto button = [&](const char* suffix) {
        return window.findChild<QPushButton*>(QString::fromLatin1(c.prefix) +
                                              QString::fromLatin1(suffix));
      };
      QTest::mouseClick(button("BitmapButton"), Qt::LeftButton);
      const QImage copied = clipboard->image().convertToFormat(QImage::Format_ARGB32);
      // Copies keep the designed picture size whatever the chart's size on screen.
      const QSize size = ChartPainter::kPictureSize;
      ASSERT_NE(c.chart->size(), size);
      EXPECT_EQ(copied, c.chart->toPixmap(size.width(), size.height())
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32));
      EXPECT_NE(copied, c.other->toPixmap(size.width(), size.height())
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32));
      QTest::mouseClick(button("VectorButton"), Qt::LeftButton);
      const QMimeData* mime = clipboard->mimeData();
      ASSERT_NE(mime, nullptr);
      EXPECT_FALSE(mime->hasImage());
      EXPECT_TRUE(mime->data(QStringLiteral("application/pdf")).startsWith("%PDF"));
      EXPECT_TRUE(mime->hasFormat(QStringLiteral("image/svg+xml")));
      // No printer here: the message, and the window stays.
      QTest::mouseClick(button("PrintButton"), Qt::LeftButton);
      EXPECT_TRUE(window.isVisible());
      // "Сохранить рисунок…": this chart to an SVG file.
      ASSERT_NE(button("SavePictureButton"), nullptr);
      EXPECT_EQ(button("SavePictureButton")->text(), QStringLiteral("Сохранить рисунок…"));
      QTest::mouseClick(button("SavePictureButton"), Qt::LeftButton);
    }
    ModalDriver::ClickButton(modal, QStringLiteral("Закрыть"));
  });
  QTemporaryDir dir;
  const QString pictures[] = {dir.filePath(QStringLiteral("output.svg")),
                              dir.filePath(QStringLiteral("parameters.svg"))};
  for (const QString& picture : pictures) {
    driver.Expect([&](QWidget* modal) {
      messages << ModalDriver::MessageText(modal);
      ModalDriver::PressEnter(modal);
    });
    driver.Expect([picture](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      dialog->selectFile(picture);
      static_cast<QDialog*>(dialog)->accept();
    });
  }
  driver.Start(20000);
  EXPECT_TRUE(ExecuteComparison());
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(messages,
            QStringList(2, QStringLiteral("There is no default printer currently selected.")));
  // Each file is its own chart: the chart's title is the SVG's.
  const QString titles[] = {window.OutputErrorChart()->accessibleName(),
                            window.ParameterErrorChart()->accessibleName()};
  for (int i = 0; i < 2; ++i) {
    QFile file(pictures[i]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << pictures[i].toStdString();
    const QByteArray svg = file.readAll();
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    EXPECT_TRUE(svg.contains("<title>" + titles[i].toUtf8() + "</title>"));
    EXPECT_TRUE(svg.contains(MethodCaptions::Caption(Method::kSign).toHtmlEscaped().toUtf8()));
  }
}

struct EntryCase {
  const char* name;
  QString observations;
  QString seed;
  bool anyMethod;
  QString message;
};

TEST_F(ComparisonTest, BadEntriesEndTheCommandWithTheirMessage) {
  DefineExperiment();
  const EntryCase cases[] = {
      {"count not a number", QStringLiteral("abc"), QStringLiteral("1"), true,
       QStringLiteral("'abc' is not a valid integer value.")},
      {"count above the charts' limit", QStringLiteral("1000001"), QStringLiteral("1"), true,
       QStringLiteral("Количество наблюдений не должно превышать 1000000: графики хранят каждую "
                      "точку.")},
      {"seed beyond 32 bits", QStringLiteral("10"), QStringLiteral("4294967296"), true,
       QStringLiteral("'4294967296': зерно генератора должно быть целым числом от 0 до "
                      "4294967295.")},
      {"no method ticked", QStringLiteral("10"), QStringLiteral("1"), false,
       QStringLiteral("Отметьте хотя бы один метод для сравнения.")},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    QString message;
    ModalDriver driver;
    driver.Expect([&](QWidget* modal) {
      auto* compare = qobject_cast<CompareDialog*>(modal);
      ASSERT_NE(compare, nullptr);
      for (int method = 0; method < static_cast<int>(MethodTable::kCount); ++method) {
        compare->MethodCheck(method)->setChecked(c.anyMethod);
        ModalDriver::TypeInto(modal, QStringLiteral("Coefficient%1").arg(method),
                              QStringLiteral("0.01"));
      }
      ModalDriver::TypeInto(modal, QStringLiteral("Observations"), c.observations);
      ModalDriver::TypeInto(modal, QStringLiteral("Seed"), c.seed);
      ModalDriver::PressEnter(modal);
    });
    driver.Expect(ReadMessage(&message));
    driver.Start();
    EXPECT_FALSE(ExecuteComparison());
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(message, c.message);
  }
}

// Every method starts from a coefficient that moves it on the help's worked
// example; then from the one last used with it, in "РЕШЕНИЕ" or in a
// comparison, also after a restart, with the charts' scales, the dialog's
// place and the window's size of last time.
TEST_F(ComparisonTest, DialogStartsFromWorkingDefaultsThenFromWhatWasLastUsed) {
  DefineExperiment();
  state.setup.Alpha = 250;  // typed before, but never used in a run
  state.setup.Gamma = 0.125;
  state.setup.ObservationCount = 777;
  // The defaults, as the comment beside them says they were chosen.
  const QString defaults[] = {QStringLiteral("1000"),  QStringLiteral("0.5"),
                              QStringLiteral("0.1"),   QStringLiteral("0.01"),
                              QStringLiteral("0.003"), QStringLiteral("0.02"),
                              QStringLiteral("0.003"), QStringLiteral("0.001")};
  ModalDriver first;
  first.Expect([&](QWidget* modal) {
    for (int method = 0; method < 8; ++method) {
      SCOPED_TRACE(method);
      EXPECT_TRUE(dialog.MethodCheck(method)->isChecked());
      EXPECT_EQ(dialog.CoefficientField(method)->text(), defaults[method]);
    }
    EXPECT_EQ(dialog.ObservationsField()->text(), QStringLiteral("777"));
    bool numeric = false;
    dialog.SeedField()->text().toUInt(&numeric);
    EXPECT_TRUE(numeric) << qPrintable(dialog.SeedField()->text());
    ModalDriver::PressEscape(modal);
  });
  first.Start();
  EXPECT_TRUE(ExecuteComparison());
  EXPECT_TRUE(first.Done());

  // A run of "РЕШЕНИЕ" with Kaczmarz's method since: its GAMMA for that method only.
  ExperimentSetup run = state.setup;
  run.EstimationMethod = Method::kKaczmarz;
  state.record.LastRunStart = run;
  state.record.Seed = 99;
  ModalDriver second;
  second.Expect([&](QWidget* modal) {
    EXPECT_EQ(dialog.CoefficientField(Method::kKaczmarz)->text(), QStringLiteral("0.125"));
    EXPECT_EQ(dialog.CoefficientField(Method::kRls)->text(), defaults[0]);
    EXPECT_EQ(dialog.CoefficientField(Method::kSign)->text(), defaults[7]);
    // Then a comparison with a step of the user's for the sign algorithm.
    dialog.move(10, 40);
    Compare(QStringLiteral("50"), {{int(Method::kRls), QStringLiteral("1000")},
                                   {int(Method::kSign), QStringLiteral("0.0005")}})(modal);
  });
  second.Expect([&](QWidget* modal) {
    EXPECT_FALSE(window.findChild<QCheckBox*>(QStringLiteral("OutputLogCheck"))->isChecked());
    EXPECT_TRUE(window.findChild<QCheckBox*>(QStringLiteral("ParameterLogCheck"))->isChecked());
    QTest::mouseClick(window.findChild<QCheckBox*>(QStringLiteral("OutputLogCheck")),
                      Qt::LeftButton);
    QTest::mouseClick(window.findChild<QCheckBox*>(QStringLiteral("ParameterLogCheck")),
                      Qt::LeftButton);
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(40, 30, 1100, 760);
    ModalDriver::ClickButton(modal, QStringLiteral("Закрыть"));
  });
  second.Start(20000);
  EXPECT_TRUE(ExecuteComparison());
  EXPECT_TRUE(second.Done());

  // The program again: new windows and command over the same settings file.
  CompareDialog dialog2;
  MethodComparisonWindow window2;
  ComparisonCommand comparison2{state,       dialog2,    window2, command, observationsPrompt,
                                gammaPrompt, alphaPrompt};
  comparison2.SetSettingsFile(SettingsFile());
  comparison2.SetProgressDelay(60000);
  state.record.LastRunStart.reset();
  bool outputLog = false;
  bool parameterLog = true;
  QSize size;
  QPoint place;
  ModalDriver third;
  third.Expect([&](QWidget* modal) {
    EXPECT_EQ(dialog2.CoefficientField(Method::kSign)->text(), QStringLiteral("0.0005"));
    EXPECT_EQ(dialog2.CoefficientField(Method::kKaczmarz)->text(), QStringLiteral("0.125"));
    EXPECT_EQ(dialog2.CoefficientField(Method::kGradientModulus)->text(), defaults[4]);
    place = dialog2.frameGeometry().topLeft();
    ModalDriver::PressEnter(modal);
  });
  third.Expect([&](QWidget* modal) {
    outputLog = window2.findChild<QCheckBox*>(QStringLiteral("OutputLogCheck"))->isChecked();
    parameterLog = window2.findChild<QCheckBox*>(QStringLiteral("ParameterLogCheck"))->isChecked();
    size = window2.size();
    ModalDriver::ClickButton(modal, QStringLiteral("Закрыть"));
  });
  third.Start(20000);
  EXPECT_TRUE(ErrorBox::Guard(nullptr, [&] { comparison2.Execute(); }));
  EXPECT_TRUE(third.Done());
  EXPECT_EQ(place, QPoint(10, 40));
  EXPECT_TRUE(outputLog);
  EXPECT_FALSE(parameterLog);
  EXPECT_EQ(size, QSize(1100, 760));
}

// Forgetting least squares and the Kalman filter bring their further
// coefficients: defaults that work on the worked example, checked entries
// (λ in (0, 1], a trace limit > 0 or none, q >= 0, r > 0), the runs made with
// them, and the values remembered for the next start.
TEST_F(ComparisonTest, ForgettingAndKalmanCoefficientsAreCheckedUsedAndRemembered) {
  DefineExperiment();
  struct BadCase {
    const char* field;
    QString text;
    QString message;
  };
  const BadCase bad[] = {
      {"Lambda", QStringLiteral("0"),
       QStringLiteral("'0': коэффициент забывания λ должен быть больше 0 и не больше 1.")},
      {"Lambda", QStringLiteral("1.5"),
       QStringLiteral("'1.5': коэффициент забывания λ должен быть больше 0 и не больше 1.")},
      {"TraceLimit", QStringLiteral("0"),
       QStringLiteral("'0': предел следа P должен быть больше 0; пустое поле — без предела.")},
      {"DriftVariance", QStringLiteral("-1"),
       QStringLiteral("'-1': дисперсия дрейфа q должна быть не меньше 0.")},
      {"NoiseVariance", QStringLiteral("0"),
       QStringLiteral("'0': дисперсия помехи r должна быть больше 0.")},
  };
  QStringList defaults;
  for (const BadCase& c : bad) {
    SCOPED_TRACE(c.field);
    QString message;
    ModalDriver driver;
    driver.Expect([&](QWidget* modal) {
      if (defaults.isEmpty()) {
        defaults << dialog.LambdaField()->text() << dialog.TraceLimitField()->text()
                 << dialog.DriftVarianceField()->text() << dialog.NoiseVarianceField()->text()
                 << dialog.CoefficientField(Method::kRlsForgetting)->text()
                 << dialog.CoefficientField(Method::kKalman)->text();
      }
      QLineEdit* field = modal->findChild<QLineEdit*>(QString::fromLatin1(c.field));
      ASSERT_NE(field, nullptr);
      const QString before = field->text();
      ModalDriver::TypeInto(modal, QString::fromLatin1(c.field), c.text);
      ModalDriver::TypeInto(modal, QStringLiteral("Observations"), QStringLiteral("20"));
      ModalDriver::PressEnter(modal);
      // The next case starts from good values again.
      QMetaObject::invokeMethod(
          field, [field, before] { field->setText(before); }, Qt::QueuedConnection);
    });
    driver.Expect(ReadMessage(&message));
    driver.Start();
    EXPECT_FALSE(ExecuteComparison());
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(message, c.message) << qPrintable(message);
  }
  EXPECT_EQ(defaults,
            QStringList({QStringLiteral("0.99"), QString(), QStringLiteral("1E-6"),
                         QStringLiteral("0.01"), QStringLiteral("1000"), QStringLiteral("1000")}));

  std::vector<MethodChoice> used;
  QString meanHeader;
  QString meanCell;
  ModalDriver driver;
  driver.Expect([&](QWidget* modal) {
    for (int method = 0; method < static_cast<int>(MethodTable::kCount); ++method) {
      dialog.MethodCheck(method)->setChecked(method == int(Method::kRlsForgetting) ||
                                             method == int(Method::kKalman));
    }
    ModalDriver::TypeInto(modal, QStringLiteral("Lambda"), QStringLiteral("0.95"));
    ModalDriver::TypeInto(modal, QStringLiteral("TraceLimit"), QStringLiteral("5000"));
    ModalDriver::TypeInto(modal, QStringLiteral("DriftVariance"), QStringLiteral("0"));
    ModalDriver::TypeInto(modal, QStringLiteral("NoiseVariance"), QStringLiteral("0.5"));
    ModalDriver::TypeInto(modal, QStringLiteral("Observations"), QStringLiteral("200"));
    ModalDriver::PressEnter(modal);
  });
  driver.Expect([&](QWidget* modal) {
    for (const MethodRunner::Outcome& outcome : comparison.Runner()->Outcomes()) {
      used.push_back(outcome.choice);
    }
    meanHeader = window.Table()
                     ->horizontalHeaderItem(MethodComparisonWindow::kMeanParameterErrorColumn)
                     ->text();
    meanCell = window.Table()->item(0, MethodComparisonWindow::kMeanParameterErrorColumn)->text();
    ModalDriver::ClickButton(modal, QStringLiteral("Закрыть"));
  });
  driver.Start(20000);
  EXPECT_TRUE(ExecuteComparison());
  ASSERT_TRUE(driver.Done());
  ASSERT_EQ(used.size(), 2u);
  EXPECT_EQ(used[0].method, Method::kRlsForgetting);
  EXPECT_EQ(used[0].lambda, 0.95);
  EXPECT_EQ(used[0].traceLimit, 5000);
  EXPECT_EQ(used[1].method, Method::kKalman);
  EXPECT_EQ(used[1].driftVariance, 0);
  EXPECT_EQ(used[1].noiseVariance, 0.5);
  EXPECT_EQ(meanHeader, QStringLiteral("Средняя отн. ошибка\nпараметров за прогон"));
  EXPECT_NE(meanCell, MethodComparisonWindow::kNever);

  // The next start shows them again.
  CompareDialog dialog2;
  MethodComparisonWindow window2;
  ComparisonCommand comparison2{state,       dialog2,    window2, command, observationsPrompt,
                                gammaPrompt, alphaPrompt};
  comparison2.SetSettingsFile(SettingsFile());
  QStringList shown;
  ModalDriver again;
  again.Expect([&](QWidget* modal) {
    shown << dialog2.LambdaField()->text() << dialog2.TraceLimitField()->text()
          << dialog2.DriftVarianceField()->text() << dialog2.NoiseVarianceField()->text();
    ModalDriver::PressEscape(modal);
  });
  again.Start();
  EXPECT_TRUE(ErrorBox::Guard(nullptr, [&] { comparison2.Execute(); }));
  EXPECT_TRUE(again.Done());
  EXPECT_EQ(shown, QStringList({QStringLiteral("0.95"), QStringLiteral("5000"), QStringLiteral("0"),
                                QStringLiteral("0.5")}));
}

// What each row says: a diverging run "расходится" and leaves the scales to
// the others, a zero coefficient did not move the parameters; the best value
// of each ranking column is bold, starred and says so to a screen reader.
TEST_F(ComparisonTest, RowsFlagDivergenceAndZeroStepsAndMarkTheBest) {
  DefineExperiment();
  // Simplified quadratic at 0.3: the estimates grow to about 1e14 in 300
  // iterations without overflowing (talvira-batch with this seed).
  const std::vector<std::pair<int, QString>> coefficients = {
      {int(Method::kRls), QStringLiteral("1000")},
      {int(Method::kStochasticApproximation), QStringLiteral("0")},
      {int(Method::kKaczmarz), QStringLiteral("0.1")},
      {int(Method::kSimplifiedQuadratic), QStringLiteral("0.3")}};
  QStringList messages;
  std::vector<long double> tails;
  std::vector<std::vector<bool>> best;
  QString accessible;
  bool bold = false;
  double outputTop = 0;
  double divergedTop = 0;
  ModalDriver driver;
  driver.Expect(Compare(QStringLiteral("300"), coefficients));
  driver.Expect([&](QWidget* modal) {
    for (int row = 0; row < 4; ++row) {
      messages << window.Table()->item(row, MethodComparisonWindow::kMessageColumn)->text();
      tails.push_back(comparison.Runner()->Outcomes()[row].tailMeanSquaredError);
      std::vector<bool> marks;
      for (int column = 0; column < MethodComparisonWindow::kColumnCount; ++column) {
        marks.push_back(window.IsBest(row, column));
      }
      best.push_back(marks);
    }
    const QTableWidgetItem* rls = window.Table()->item(0, MethodComparisonWindow::kTailErrorColumn);
    accessible = rls->data(Qt::AccessibleTextRole).toString();
    bold = rls->font().bold();
    outputTop = window.OutputErrorChart()->yAxis->range().upper;
    auto* diverged =
        qobject_cast<QCPPlottableLegendItem*>(window.OutputErrorChart()->legend->item(3));
    bool found = false;
    divergedTop = diverged->plottable()->getValueRange(found).upper;
    ModalDriver::ClickButton(modal, QStringLiteral("Закрыть"));
  });
  driver.Start(20000);
  EXPECT_TRUE(ExecuteComparison());
  ASSERT_TRUE(driver.Done());
  EXPECT_EQ(messages,
            QStringList({QString(), QStringLiteral("параметры не сдвинулись: коэффициент равен 0"),
                         QString(), QStringLiteral("расходится")}));
  EXPECT_GT(divergedTop, 1e6);
  EXPECT_LT(outputTop, 1e3);
  // The smallest mean over the run's end among the runs that did not diverge.
  ASSERT_EQ(tails.size(), 4u);
  int smallest = 0;
  for (int row = 0; row < 3; ++row) {
    if (tails[row] < tails[smallest]) smallest = row;
  }
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(best[row][MethodComparisonWindow::kTailErrorColumn], row == smallest);
    // Least squares finds the parameters; the diverged row is never the best.
    EXPECT_EQ(best[row][MethodComparisonWindow::kParameterErrorColumn], row == 0);
    EXPECT_FALSE(best[row][MethodComparisonWindow::kSquaredErrorColumn]);
    EXPECT_FALSE(best[row][MethodComparisonWindow::kCoefficientColumn]);
  }
  EXPECT_EQ(smallest, 0);
  EXPECT_TRUE(bold);
  EXPECT_TRUE(accessible.endsWith(QStringLiteral(", лучшее значение"))) << qPrintable(accessible);
}

// A click on a column's header sorts by its numbers (not their text), failed
// runs last in either order; "Повторить…" repeats the run of the row selected.
TEST_F(ComparisonTest, HeaderClicksSortByNumberWithFailedRunsLast) {
  DefineExperiment();
  const std::vector<std::pair<int, QString>> coefficients = {
      {int(Method::kRls), QStringLiteral("1000")},
      {int(Method::kKaczmarz), QStringLiteral("0.1")},
      {int(Method::kGradientQuadratic), QStringLiteral("1E6")},  // overflows
      {int(Method::kGradientModulus), QStringLiteral("0.003")},
      {int(Method::kSign), QStringLiteral("0.001")}};
  std::vector<std::vector<int>> orders;  // the runs by row after each click
  std::vector<long double> tails;
  int repeated = -1;
  comparison.SetThreadCount(1);
  ModalDriver driver;
  driver.Expect(Compare(QStringLiteral("300"), coefficients));
  driver.Expect([&](QWidget* modal) {
    window.resize(1200, 900);
    for (const MethodRunner::Outcome& outcome : comparison.Runner()->Outcomes()) {
      tails.push_back(outcome.tailMeanSquaredError);
    }
    QHeaderView* header = window.Table()->horizontalHeader();
    const int x = header->sectionViewportPosition(MethodComparisonWindow::kTailErrorColumn) +
                  header->sectionSize(MethodComparisonWindow::kTailErrorColumn) / 2;
    for (int click = 0; click < 2; ++click) {
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
      std::vector<int> order;
      for (int row = 0; row < window.Table()->rowCount(); ++row) {
        order.push_back(window.RunOfRow(row));
      }
      orders.push_back(order);
    }
    window.SetRepeatHandler([&](int run) { repeated = run; });
    window.Table()->selectRow(0);
    QTest::mouseClick(window.RepeatButton(), Qt::LeftButton);
    ModalDriver::ClickButton(modal, QStringLiteral("Закрыть"));
  });
  driver.Start(20000);
  EXPECT_TRUE(ExecuteComparison());
  ASSERT_TRUE(driver.Done());
  ASSERT_EQ(orders.size(), 2u);
  ASSERT_EQ(tails.size(), 5u);
  // The expected orders from the runs' own numbers; run 2 failed.
  std::vector<int> ascending = {0, 1, 3, 4};
  std::sort(ascending.begin(), ascending.end(), [&](int a, int b) { return tails[a] < tails[b]; });
  std::vector<int> descending(ascending.rbegin(), ascending.rend());
  ascending.push_back(2);
  descending.push_back(2);
  EXPECT_EQ(orders[0], ascending);
  EXPECT_EQ(orders[1], descending);
  EXPECT_EQ(repeated, descending[0]);
}

// A click on a legend entry hides that method on both charts, greyed in the
// legends; a second click, on either chart, shows it again.
TEST_F(ComparisonTest, LegendClickHidesAndShowsTheMethodOnBothCharts) {
  DefineExperiment();
  std::vector<std::pair<bool, bool>> shown;  // output, parameter chart
  ModalDriver driver;
  driver.Expect(Compare(QStringLiteral("100"), {{int(Method::kRls), QStringLiteral("1000")},
                                                {int(Method::kKaczmarz), QStringLiteral("0.1")},
                                                {int(Method::kSign), QStringLiteral("0.001")}}));
  driver.Expect([&](QWidget* modal) {
    window.resize(1200, 900);
    auto click = [](ComparisonChart* chart, int entry) {
      chart->replot();
      const QPoint at = chart->legend->item(entry)->outerRect().center();
      QTest::mouseClick(chart, Qt::LeftButton, {}, at);
    };
    auto look = [&] {
      shown.emplace_back(window.OutputErrorChart()->SeriesShown(1),
                         window.ParameterErrorChart()->SeriesShown(1));
    };
    look();
    click(window.OutputErrorChart(), 1);
    look();
    click(window.ParameterErrorChart(), 1);
    look();
    ModalDriver::ClickButton(modal, QStringLiteral("Закрыть"));
  });
  driver.Start(20000);
  EXPECT_TRUE(ExecuteComparison());
  ASSERT_TRUE(driver.Done());
  using Shown = std::vector<std::pair<bool, bool>>;
  EXPECT_EQ(shown, (Shown{{true, true}, {false, false}, {true, true}}));
}

// The left drag does the same in the results window's charts and in the
// comparison's: it zooms into the dragged rectangle, and dragged up and to the
// left it shows the whole again; the right drag scrolls.
TEST_F(ComparisonTest, MouseDragsDoTheSameInResultsAndComparisonCharts) {
  QVector<QCPGraphData> points;
  for (int k = 0; k <= 500; ++k) points.append(QCPGraphData(k, k % 50));
  ResultChart results(ResultChart::Kind::Transient, nullptr);
  results.AddSeries(QStringLiteral("y"), Qt::blue, 1)->data()->set(points);
  ComparisonChart compared(QStringLiteral("chart"), QStringLiteral("value"), nullptr);
  compared.AddSeries(QStringLiteral("y"), 0)->data()->set(points);
  struct Case {
    const char* name;
    QCustomPlot* chart;
    std::function<void()> showWhole;
  };
  const Case cases[] = {{"results", &results, [&] { results.ShowOpeningView(); }},
                        {"comparison", &compared, [&] { compared.ShowAll(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.chart->resize(700, 500);
    c.chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c.chart));
    c.showWhole();
    c.chart->replot();
    const QCPRange whole = c.chart->xAxis->range();
    const QRect area = c.chart->axisRect()->rect();
    const QPoint from = area.topLeft() + QPoint(area.width() / 4, area.height() / 4);
    const QPoint to = area.topLeft() + QPoint(area.width() / 2, area.height() / 2);
    const double left = c.chart->xAxis->pixelToCoord(from.x());
    const double right = c.chart->xAxis->pixelToCoord(to.x());
    auto drag = [&](Qt::MouseButton button, QPoint a, QPoint b) {
      QTest::mousePress(c.chart, button, {}, a);
      QTest::mouseMove(c.chart, (a + b) / 2);
      QTest::mouseMove(c.chart, b);
      QTest::mouseRelease(c.chart, button, {}, b);
      c.chart->replot();
    };
    drag(Qt::LeftButton, from, to);
    EXPECT_NEAR(c.chart->xAxis->range().lower, left, 1.0);
    EXPECT_NEAR(c.chart->xAxis->range().upper, right, 1.0);
    const QCPRange zoomed = c.chart->xAxis->range();
    drag(Qt::RightButton, to, from);  // the view moves right by a quarter of the area
    EXPECT_NEAR(c.chart->xAxis->range().size(), zoomed.size(), 1e-6);
    EXPECT_GT(c.chart->xAxis->range().lower, zoomed.lower + zoomed.size() / 10);
    drag(Qt::LeftButton, to, from);
    EXPECT_EQ(c.chart->xAxis->range(), whole);
    c.chart->hide();
  }
}

// At 1024 x 768 the charts' plotting areas keep 300 pixels below their
// legends and the table takes the rest, on a shorter window too; the splitter
// between them moves.
TEST_F(ComparisonTest, SmallScreenKeepsTheChartsTallAndTheSplitterMoves) {
  DefineExperiment();
  int chartHeight = 0;
  int tableHeight = 0;
  int chartAfterMove = 0;
  int shortChartHeight = 0;
  ModalDriver driver;
  std::vector<std::pair<int, QString>> all;
  for (int method = 0; method < 8; ++method) all.emplace_back(method, QStringLiteral("0.001"));
  driver.Expect(Compare(QStringLiteral("100"), all));
  driver.Expect([&](QWidget* modal) {
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(0, 0, 1024, 740);
    QCoreApplication::processEvents();
    window.OutputErrorChart()->replot();
    chartHeight = window.OutputErrorChart()->axisRect()->height();
    tableHeight = window.Table()->height();
    QSplitter* splitter = window.Splitter();
    const int smallest = window.Table()->minimumHeight();
    splitter->setSizes({splitter->height() - smallest, smallest});
    window.OutputErrorChart()->replot();
    chartAfterMove = window.OutputErrorChart()->axisRect()->height();
    window.setGeometry(0, 0, 1024, 560);
    QCoreApplication::processEvents();
    window.OutputErrorChart()->replot();
    shortChartHeight = window.OutputErrorChart()->axisRect()->height();
    ModalDriver::ClickButton(modal, QStringLiteral("Закрыть"));
  });
  driver.Start(20000);
  EXPECT_TRUE(ExecuteComparison());
  ASSERT_TRUE(driver.Done());
  EXPECT_GE(chartHeight, ComparisonChart::kMinimumHeight);
  EXPECT_GE(tableHeight, 80);
  EXPECT_GE(shortChartHeight, ComparisonChart::kMinimumHeight);
  EXPECT_GT(chartAfterMove, chartHeight);
}

}  // namespace
}  // namespace talvira

// "СРАВНИТЬ МЕТОДЫ…" end to end: the dialog, the runs in threads with their
// progress and Cancel, the comparison window, and every row against a single
// run of "РЕШЕНИЕ" with the comparison's seed.

#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTableWidget>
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
#include "RunFixture.h"

namespace talvira {
namespace {

// Fixture that builds on RunFixture and adds its own compare dialog, comparison window and a
// ComparisonCommand wired to the fixture's state, run command and three prompts. Each test queues
// the modal windows it expects, in order, on a ModalDriver and then calls ExecuteComparison.
class ComparisonTest : public RunFixture {
 protected:
  ComparisonTest() {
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
    // The action captures the dialog entries by value because it runs later, when the driver meets
    // the dialog, and by then the caller's temporaries may be gone.
    return [observations, coefficients](QWidget* modal) {
      auto* dialog = qobject_cast<CompareDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      // The dialog opens with every method ticked, as the last test checks. Unticking all of them
      // first leaves only the listed methods in the comparison.
      for (int method = 0; method < static_cast<int>(MethodTable::kCount); ++method) {
        dialog->MethodCheck(method)->setChecked(false);
      }
      for (const auto& [method, text] : coefficients) {
        dialog->MethodCheck(method)->setChecked(true);
        // The field's object name is "Coefficient" followed by the method's index, for example
        // "Coefficient3" for index 3.
        ModalDriver::TypeInto(modal, QStringLiteral("Coefficient%1").arg(method), text);
      }
      ModalDriver::TypeInto(modal, QStringLiteral("Observations"), observations);
      // The fixture's kSeed is typed in here so that the single runs can later be given the same
      // seed through SetSeedSource.
      ModalDriver::TypeInto(modal, QStringLiteral("Seed"), QString::number(kSeed));
      ModalDriver::PressEnter(modal);
    };
  }
  // Returns what ErrorBox::Guard returns around Execute. The tests expect true when the command
  // ends normally or the dialog is dismissed with Escape, and false when a bad entry ends it with
  // a message.
  bool ExecuteComparison() {
    return ErrorBox::Guard(nullptr, [this] { comparison.Execute(); });
  }

  CompareDialog dialog;
  MethodComparisonWindow window;
  // Members are built in declaration order, so the dialog and window already exist when the
  // command takes them here.
  ComparisonCommand comparison{state,       dialog,     window, command, observationsPrompt,
                               gammaPrompt, alphaPrompt};
};

// What a row of the comparison keeps, copied while its window is open.
struct Row {
  bool completed;
  std::string error;
  // Copied so it can be compared byte for byte after the comparison window and its runner are
  // gone.
  OneBasedArray<double, kModelCapacity> theta;
  // The values are read back from the chart's graph, not from the runner, so they reflect what was
  // plotted.
  std::vector<double> outputError;
  QString squaredError;
  QString message;
};

// A series of one value per iteration against a chart's points (k, value).
bool SameBits(const std::vector<double>& a, const QCPGraphDataContainer& b) {
  // The lengths must match first, so the loop below never runs past the end of either series.
  if (static_cast<int>(a.size()) != b.size()) return false;
  auto it = b.constBegin();
  for (std::size_t k = 0; k < a.size(); ++k, ++it) {
    // Each expected point is built as a QCPGraphData with key k and the given value, then compared
    // byte for byte. Keys must therefore run 0, 1, 2… and values must match exactly: 0.0 and -0.0
    // count as different.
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
  // Each case's method number is also its row index, because rows[int(c.method)] is read below and
  // row r's caption is Method(r).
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
  // This copy serves two purposes: checking that the comparison leaves the experiment untouched,
  // and restoring the starting point before each single run.
  const ExperimentSetup before = state.setup;

  std::vector<Row> rows;
  QString copied;
  ModalDriver driver;
  driver.Expect(Compare(QStringLiteral("3000"), coefficients));
  // The second modal must be the comparison window itself, opened once all runs have ended,
  // because the progress delay is 60 s.
  driver.Expect([&](QWidget* modal) {
    EXPECT_EQ(modal, &window);
    const MethodRunner* runner = comparison.Runner();
    EXPECT_EQ(window.SeedField()->text(), QString::number(kSeed));
    EXPECT_EQ(window.Table()->rowCount(), 8);
    EXPECT_EQ(window.OutputErrorChart()->graphCount(), 8);
    EXPECT_EQ(window.ParameterErrorChart()->graphCount(), 8);
    // With a null runner the loop does nothing, rows stays empty, and the size assertion after
    // Execute fails.
    for (int row = 0; runner != nullptr && row < 8; ++row) {
      const MethodRunner::Outcome& outcome = runner->Outcomes()[row];
      // The series went into the charts: the output error as the row's line shows it.
      auto* line =
          qobject_cast<QCPPlottableLegendItem*>(window.OutputErrorChart()->legend->item(row));
      ASSERT_NE(line, nullptr);
      std::vector<double> outputError;
      // The series is reached through the legend entry at the row's position, so this also ties
      // legend order to table order.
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
    // The copied text is checked below for nine newlines, one for the header and one for each of
    // the eight rows.
    window.CopyTable();
    copied = QGuiApplication::clipboard()->text();
    // Closing the window is what lets Execute return.
    ModalDriver::ClickButton(modal, QStringLiteral("Закрыть"));
  });
  driver.Start(20000);
  EXPECT_TRUE(ExecuteComparison());
  // Pending reports which expected modals never appeared.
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
    // The run command draws kSeed, the same seed entered in the comparison dialog.
    command.SetSeedSource([] { return kSeed; });
    QString message;
    ModalDriver single;
    single.Expect(Answer(QStringLiteral("3000")));
    single.Expect(Answer(c.coefficient));
    // A failing run shows a message box instead of the results window.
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
    // This holds for the failing case too: both paths must leave ModelTheta in the same state.
    EXPECT_EQ(std::memcmp(&state.setup.ModelTheta, &row.theta, sizeof row.theta), 0);
    if (c.failure != nullptr) {
      EXPECT_FALSE(row.completed);
      EXPECT_EQ(row.error, c.failure);
      EXPECT_TRUE(message.startsWith(QString::fromLatin1(c.failure))) << qPrintable(message);
      EXPECT_TRUE(row.message.startsWith(QString::fromLatin1(c.failure)));
      // A failed row shows kNever in the squared error column.
      EXPECT_EQ(row.squaredError, MethodComparisonWindow::kNever);
    } else {
      EXPECT_TRUE(row.completed) << row.error;
      EXPECT_TRUE(row.message.isEmpty());
    }
  }
}

TEST_F(ComparisonTest, CancelStopsTheRunsAndTheProgramGoesOn) {
  DefineExperiment();
  // All eight method indices 0 to 7 are listed, with one million observations, the upper limit, so
  // the runs last long enough to be cancelled.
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
    // Polls events in 10 ms slices for up to 20 s until the first iteration is counted, so Cancel
    // lands while the runs are under way.
    while (runner->DoneIterations() == 0 && deadline.elapsed() < 20000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const std::int64_t doneAtCancel = runner->DoneIterations();
    // Midway means at least one iteration has been counted but not all of TotalIterations.
    midway = doneAtCancel > 0 && doneAtCancel < runner->TotalIterations();
    ModalDriver::ClickButton(modal, QStringLiteral("Cancel"));
    deadline.restart();
    // After Cancel, the code waits, still pumping events, until the runner reports that every run
    // has stopped.
    while (!runner->Finished() && deadline.elapsed() < 20000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    allCancelled = runner->Finished();
    // Every outcome must be kCancelled. With no outcomes, the result rests on Finished alone.
    for (const MethodRunner::Outcome& outcome : runner->Outcomes()) {
      allCancelled = allCancelled && outcome.status == MethodRunner::Status::kCancelled;
    }
  });
  driver.Start(30000);
  EXPECT_TRUE(ExecuteComparison());
  EXPECT_TRUE(driver.Done());
  EXPECT_TRUE(midway);
  EXPECT_TRUE(allCancelled);
  // Once Execute returns, the command no longer holds a runner.
  EXPECT_EQ(comparison.Runner(), nullptr);
  EXPECT_FALSE(window.isVisible());
  // Only the dialog and the progress window appeared: no comparison window and no error message.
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
  // Parameters 1 to 5 start at 0.1, 0.2, …, 0.5, and all are adjusted.
  for (int i = 1; i <= 5; ++i) {
    state.setup.ModelTheta[i] = 0.1 * i;
    state.setup.AdjustFlags[i] = 1;
  }
  struct RepeatCase {
    int row;
    QString coefficient;
  };
  // Row 1 is repeated before row 0, so each repeat is shown to start afresh rather than from the
  // previous repeat's estimates.
  const RepeatCase repeats[] = {{1, QStringLiteral("0.01")}, {0, QStringLiteral("1000")}};
  std::vector<QString> squaredErrors;
  std::vector<OneBasedArray<double, kModelCapacity>> thetas;
  std::vector<QString> shown;
  std::vector<OneBasedArray<double, kModelCapacity>> after;

  auto repeatRow = [this](int row) {
    window.Table()->selectRow(row);
    // The click is queued so it happens after the current driver action returns, letting the
    // driver meet the prompts that the repeat opens.
    QMetaObject::invokeMethod(window.RepeatButton(), &QPushButton::click, Qt::QueuedConnection);
  };
  ModalDriver driver;
  driver.Expect(Compare(QStringLiteral("500"), {{int(Method::kRls), QStringLiteral("1000")},
                                                {int(Method::kKaczmarz), QStringLiteral("0.01")}}));
  driver.Expect([&](QWidget*) {
    for (int row = 0; row < 2; ++row) {
      squaredErrors.push_back(
          window.Table()->item(row, MethodComparisonWindow::kSquaredErrorColumn)->text());
      // Read while the window is still open, since the runner is released once the command ends.
      thetas.push_back(comparison.Runner()->Outcomes()[row].modelTheta);
    }
    repeatRow(repeats[0].row);
  });
  for (std::size_t i = 0; i < std::size(repeats); ++i) {
    const RepeatCase& c = repeats[i];
    driver.Expect([this](QWidget* modal) {
      EXPECT_EQ(modal, &observationsPrompt);
      // The repeat's observation prompt is pre-filled with the comparison's count of 500.
      EXPECT_EQ(observationsPrompt.Text(), QStringLiteral("500"));
      ModalDriver::PressEnter(modal);
    });
    driver.Expect([this, c](QWidget* modal) {
      // The RLS row, row 0, asks for alpha. The Kaczmarz row, row 1, asks for gamma. Either prompt
      // must be pre-filled with the coefficient used in the comparison.
      EXPECT_EQ(modal, c.row == 0 ? static_cast<QWidget*>(&alphaPrompt) : &gammaPrompt);
      EXPECT_EQ(static_cast<PromptDialog*>(modal)->Text(), c.coefficient);
      ModalDriver::PressEnter(modal);
    });
    driver.Expect([&, i](QWidget* modal) {
      EXPECT_EQ(modal, &resultsWindow);
      shown.push_back(resultsWindow.ErrorField()->text());
      ModalDriver::ClickButton(modal, QStringLiteral("Закрыть"));
      // The estimates are taken after the results window closes, once the run command has finished
      // with them.
      after.push_back(state.setup.ModelTheta);
      if (i + 1 < std::size(repeats)) {
        repeatRow(repeats[i + 1].row);
      } else {
        // After the last repeat, the comparison window is accepted, queued like the clicks, which
        // ends the command.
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
    // A repeat must reproduce its row: the same squared error text and byte-identical ModelTheta.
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
    // The window is enlarged so the chart's size on screen differs from kPictureSize, as asserted
    // below.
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
        // Buttons are found by object name, prefix plus suffix, for example "OutputBitmapButton".
        return window.findChild<QPushButton*>(QString::fromLatin1(c.prefix) +
                                              QString::fromLatin1(suffix));
      };
      QTest::mouseClick(button("BitmapButton"), Qt::LeftButton);
      const QImage copied = clipboard->image().convertToFormat(QImage::Format_ARGB32);
      // Copies keep the designed picture size whatever the chart's size on screen.
      const QSize size = ChartPainter::kPictureSize;
      ASSERT_NE(c.chart->size(), size);
      // The copied image must equal this chart rendered at the picture size and differ from the
      // other chart, so each button copies its own chart.
      EXPECT_EQ(copied, c.chart->toPixmap(size.width(), size.height())
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32));
      EXPECT_NE(copied, c.other->toPixmap(size.width(), size.height())
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32));
      // The vector copy puts PDF and SVG data on the clipboard and no bitmap.
      QTest::mouseClick(button("VectorButton"), Qt::LeftButton);
      const QMimeData* mime = clipboard->mimeData();
      ASSERT_NE(mime, nullptr);
      EXPECT_FALSE(mime->hasImage());
      EXPECT_TRUE(mime->data(QStringLiteral("application/pdf")).startsWith("%PDF"));
      EXPECT_TRUE(mime->hasFormat(QStringLiteral("image/svg+xml")));
      // No printer here: the message, and the window stays.
      QTest::mouseClick(button("PrintButton"), Qt::LeftButton);
      EXPECT_TRUE(window.isVisible());
    }
    ModalDriver::ClickButton(modal, QStringLiteral("Закрыть"));
  });
  // One message is expected per Print click, one for each of the two charts. Each is collected and
  // dismissed with Enter.
  for (int i = 0; i < 2; ++i) {
    driver.Expect([&](QWidget* modal) {
      messages << ModalDriver::MessageText(modal);
      ModalDriver::PressEnter(modal);
    });
  }
  driver.Start(20000);
  EXPECT_TRUE(ExecuteComparison());
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(messages,
            QStringList(2, QStringLiteral("There is no default printer currently selected.")));
}

// anyMethod ticks either every method or none. The message is the exact text the command must
// show.
struct EntryCase {
  const char* name;
  QString observations;
  QString seed;
  bool anyMethod;
  QString message;
};

TEST_F(ComparisonTest, BadEntriesEndTheCommandWithTheirMessage) {
  DefineExperiment();
  // The limit on the count is 1000000. 4294967296 is one above the largest 32-bit unsigned value
  // named in the message.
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
        // Every coefficient is a valid 0.01, so each failure comes only from the count, the seed
        // or the ticks.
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
    // Each bad entry makes Execute return false after one message box.
    EXPECT_FALSE(ExecuteComparison());
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(message, c.message);
  }
}

TEST_F(ComparisonTest, DialogTicksEveryMethodAndStartsFromTheLastUsedValues) {
  DefineExperiment();
  state.setup.Alpha = 250;
  state.setup.Gamma = 0.125;
  state.setup.ObservationCount = 777;
  ModalDriver driver;
  driver.Expect([&](QWidget* modal) {
    for (int method = 0; method < 8; ++method) {
      EXPECT_TRUE(dialog.MethodCheck(method)->isChecked());
      // Method 0's coefficient comes from Alpha and every other method's from Gamma.
      EXPECT_EQ(dialog.CoefficientField(method)->text(),
                method == 0 ? QStringLiteral("250") : QStringLiteral("0.125"));
    }
    EXPECT_EQ(dialog.ObservationsField()->text(), QStringLiteral("777"));
    bool numeric = false;
    // The seed's value is not fixed, so it is only required to parse as an unsigned integer.
    dialog.SeedField()->text().toUInt(&numeric);
    EXPECT_TRUE(numeric) << qPrintable(dialog.SeedField()->text());
    // Escape dismisses the dialog, and Execute still returns true.
    ModalDriver::PressEscape(modal);
  });
  driver.Start();
  EXPECT_TRUE(ExecuteComparison());
  EXPECT_TRUE(driver.Done());
}

}  // namespace
}  // namespace talvira

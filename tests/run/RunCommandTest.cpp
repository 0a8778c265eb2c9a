// The command "РЕШЕНИЕ" end to end: prompts, run, results window, release.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cmath>

#include "ComparisonTable.h"
#include "NumberFormat.h"
#include "RandomGenerator.h"
#include "ResultChart.h"
#include "RunFixture.h"

namespace talvira {
namespace {

using RunCommandTest = RunFixture;

QString Cell(const ResultsWindow& form, int row, int column) {
  const QTableWidgetItem* item = form.ComparisonGrid()->item(row, column);
  return item != nullptr ? item->text() : QStringLiteral("<none>");
}

// Wraps NumberFormat::ExponentMinus, so expected cells are built with the same exponent formatting
// the table itself shows.
QString ExpM(long double value) {
  return QString::fromStdString(NumberFormat::ExponentMinus(value));
}

// Full run with a first-order plant and a three-parameter model: 200 observations and ALPHA 1000.
// Checks the pages, series, table and texts while the results window is up, then what is left
// after the command returns.
TEST_F(RunCommandTest, WholeRunFillsChartsTableAndTexts) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  const double theta1 = state.setup.ObjectTheta[1];
  const double theta2 = state.setup.ObjectTheta[2];
  const double theta3 = state.setup.ObjectTheta[3];

  // The first two plant outputs, noise-free, from the generator's first draws:
  // input, noise, input, noise. The input is 0.2 r formed in extended precision.
  RandomGenerator generator;
  // Seeding with the same kSeed replays the draws the run makes. Per the comment above, the order
  // is input, noise, input, noise.
  generator.Seed(kSeed);
  const double u0 = static_cast<double>(0.2L * generator.Draw(5));
  // The noise draw is thrown away. The plant output here is noise-free, so only the draw's place
  // in the sequence matters.
  generator.Draw(5);
  const double u1 = static_cast<double>(0.2L * generator.Draw(5));
  // At k = 0 there is no earlier input or output (zero initial conditions), so only theta1 u0
  // remains. y1 adds the terms for u(1), u(0) and y(0).
  const double y0 = theta1 * u0;
  double y1 = 0;
  y1 += theta1 * u1;
  y1 += theta2 * u0;
  y1 += theta3 * y0;

  // Dialogs are handled in the order they appear: the observation count prompt, the ALPHA prompt,
  // then the results window, where the lambda runs its checks.
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("200")));
  driver.Expect(Answer(QStringLiteral("1000")));
  driver.Expect(InspectResults([&] {
    // Three parameters give six pages: the transient page, one page per TETA, then comparison at
    // index 4 and convergence at index 5.
    EXPECT_EQ(PageCount(), 6);
    EXPECT_EQ(resultsWindow.Pages()->tabText(4), QStringLiteral("Сравнение параметров"));
    EXPECT_EQ(resultsWindow.Pages()->tabText(5), QStringLiteral("Сходимость"));
    for (QCPGraph* series : {resultsWindow.PlantOutputSeries(), resultsWindow.ModelOutputSeries(),
                             resultsWindow.ErrorSeries()}) {
      // N = 200 gives 201 points, one for each iteration k = 0..200.
      EXPECT_EQ(series->data()->size(), 201);
    }
    const auto& object = *resultsWindow.PlantOutputSeries()->data();
    const auto& model = *resultsWindow.ModelOutputSeries()->data();
    const auto& error = *resultsWindow.ErrorSeries()->data();
    EXPECT_EQ(object.at(0)->key, 0);
    EXPECT_EQ(object.at(200)->key, 200);
    EXPECT_DOUBLE_EQ(object.at(0)->value, y0);
    EXPECT_DOUBLE_EQ(object.at(1)->value, y1);
    EXPECT_EQ(model.at(0)->value, 0);  // zero initial conditions
    EXPECT_DOUBLE_EQ(error.at(1)->value, std::fabs(object.at(1)->value - model.at(1)->value));

    // Rows 1..3 of the grid hold parameters 1..3. Row 0 is the header.
    for (int i = 1; i <= 3; ++i) {
      SCOPED_TRACE(i);
      const auto& plant = *resultsWindow.PlantThetaSeries(i)->data();
      const auto& estimate = *resultsWindow.ModelThetaSeries(i)->data();
      ASSERT_EQ(plant.size(), 201);
      ASSERT_EQ(estimate.size(), 201);
      EXPECT_EQ(plant.at(200)->value, state.setup.ObjectTheta[i]);
      // The estimator starts from an all-zero estimate, so the first chart point is exactly 0.
      EXPECT_EQ(estimate.at(0)->value, 0);
      // The table holds the last iteration's values: the last chart points.
      const double last = estimate.at(200)->value;
      EXPECT_EQ(Cell(resultsWindow, i, 0), QString::number(i));
      EXPECT_EQ(Cell(resultsWindow, i, 1), ExpM(last));
      EXPECT_EQ(Cell(resultsWindow, i, 2), ExpM(state.setup.ObjectTheta[i]));
      // The relative deviation is worked in long double, so ExpM renders the same value the table
      // shows. Comparing the text exactly would fail on any other rounding path.
      const long double deviation =
          std::fabs((static_cast<long double>(last) - state.setup.ObjectTheta[i]) /
                    state.setup.ObjectTheta[i]);
      EXPECT_EQ(Cell(resultsWindow, i, 3), ExpM(deviation));
      // Noise-free least squares has found the plant.
      EXPECT_LT(deviation, 1e-2);
    }
    // The squared error of the last iteration, from the outputs before its update.
    const double yLast = object.at(200)->value;
    const double ymLast = model.at(200)->value;
    // The difference is taken in long double before squaring, as the error field does. The field
    // shows it through NumberFormat::General.
    const long double e = static_cast<long double>(yLast) - ymLast;
    EXPECT_EQ(resultsWindow.ErrorField()->text(),
              QString::fromStdString(NumberFormat::General(e * e)));
    EXPECT_EQ(resultsWindow.ErrorLabel()->text(),
              QStringLiteral("Значение ошибки на 200 итерации:"));
    EXPECT_EQ(resultsWindow.ComparisonCaption()->text(),
              QStringLiteral("Значения параметров на 200 итерации:"));
    // Opening view: all 201 iterations on the key axis, every value in view.
    EXPECT_EQ(resultsWindow.TransientChart()->xAxis->range().lower, 0);
    EXPECT_EQ(resultsWindow.TransientChart()->xAxis->range().upper, 200);
  }));
  driver.Start();
  command.Execute();

  // After Execute returns, the answers remain stored. IterationIndex is N + 1 = 201, and the
  // window has gone back to one page and no parameters.
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(state.setup.ObservationCount, 200);
  EXPECT_EQ(state.setup.Alpha, 1000);
  EXPECT_EQ(state.run.IterationIndex, 201);
  EXPECT_EQ(PageCount(), 1);
  EXPECT_EQ(resultsWindow.ParameterCount(), 0);
  // The transient chart keeps its points until the next run.
  EXPECT_EQ(resultsWindow.PlantOutputSeries()->data()->size(), 201);
}

// The window program and talvira-batch share one run loop: the same settings
// and seed give the same numbers in both.
TEST_F(RunCommandTest, WindowAndBatchToolGiveTheSameNumbers) {
  // A second-order plant with model orders (3, 2) gives five parameters. Kaczmarz asks for GAMMA,
  // so the second answer 0.5 goes to the GAMMA prompt.
  DefineSecondOrderPlant();
  SetModel(3, 2);
  state.setup.EstimationMethod = Method::kKaczmarz;
  state.setup.NoiseLevel = 0.01;

  std::vector<double> lastEstimates;
  QString squaredError;
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("300")));
  driver.Expect(Answer(QStringLiteral("0.5")));
  driver.Expect(InspectResults([&] {
    for (int i = 1; i <= 5; ++i) {
      // Index 300 is the last of the 301 points, one for each iteration 0..300.
      lastEstimates.push_back(resultsWindow.ModelThetaSeries(i)->data()->at(300)->value);
    }
    squaredError = resultsWindow.ErrorField()->text();
  }));
  driver.Start();
  command.Execute();
  ASSERT_TRUE(driver.Done());
  ASSERT_EQ(lastEstimates.size(), 5u);

  QTemporaryDir dir;
  const QString csv = dir.filePath(QStringLiteral("rows.csv"));
  QProcess batch;
  // "-" makes the tool read its settings from standard input; the CSV path and kSeed follow. The
  // JSON below must describe the same plant, noise, model, method, gain and N as the window run
  // for the numbers to agree.
  batch.start(QStringLiteral(TALVIRA_BATCH_EXE),
              {QStringLiteral("-"), QStringLiteral("--csv"), csv, QStringLiteral("--seed"),
               QString::number(kSeed)});
  ASSERT_TRUE(batch.waitForStarted());
  batch.write(R"({"plant": {"order": 2, "gain": 1, "time_constants": [1, 2, 0, 0], "step": 0.1},
                  "noise_level": 0.01, "model": {"left_order": 2, "right_order": 3},
                  "method": "kaczmarz", "gamma": 0.5, "observations": 300})");
  // Closing the write channel ends the tool's input, so it can parse the settings and run.
  batch.closeWriteChannel();
  ASSERT_TRUE(batch.waitForFinished(60000));
  // On a non-zero exit code, the tool's standard error is printed with the failure.
  ASSERT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().constData();
  const QJsonObject report = QJsonDocument::fromJson(batch.readAllStandardOutput()).object();
  // The tool reports the final squared error as a JSON number. Formatting it with General must
  // reproduce the window's text exactly.
  EXPECT_EQ(
      QString::fromStdString(NumberFormat::General(report.value("final_squared_error").toDouble())),
      squaredError);

  // The last row holds the estimates the charts end on, to the last bit.
  QFile rows(csv);
  ASSERT_TRUE(rows.open(QIODevice::ReadOnly));
  // trimmed() drops the trailing newline, so last() is the final data row rather than an empty
  // string.
  const QList<QByteArray> last = rows.readAll().trimmed().split('\n').last().split(',');
  // Ten columns: k, u, y, ym, abs_error, then theta 1..5 in columns 5..9.
  ASSERT_EQ(last.size(), 10);
  EXPECT_EQ(last[0], "300");
  for (int i = 0; i < 5; ++i) {
    // Exact equality: both sides come from one run loop, and the CSV value must read back to the
    // same double.
    EXPECT_EQ(last[5 + i].toDouble(), lastEstimates[i]) << "theta " << i + 1;
  }
}

// With 1500 iterations, the opening view shows keys 0..999 while the value axis still spans every
// point, later ones included.
TEST_F(RunCommandTest, LongRunOpensOnFirstThousandIterationsWithValueAxisOverAll) {
  // A slow plant under a step: its output still rises after iteration 999,
  // and the estimates still move.
  DefineFirstOrderPlant(1000, 0.1);
  SetModel(2, 1);
  state.setup.InputIsStep = true;
  // The sign algorithm with a small gain: the estimates creep up all along.
  state.setup.EstimationMethod = Method::kSign;
  // For each chart, holds its name, its opening axis ranges, the extremes of all values, and the
  // extremes over keys 0..999 only.
  struct View {
    QString chart;
    QCPRange keys, values;
    double firstPageMin, firstPageMax, min, max;
  };
  std::vector<View> views;
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("1500")));
  driver.Expect(Answer(QStringLiteral("0.00001")));
  driver.Expect(InspectResults([&] {
    std::vector<ResultChart*> charts = {resultsWindow.TransientChart()};
    for (int i = 1; i <= resultsWindow.ParameterCount(); ++i) {
      charts.push_back(resultsWindow.ParameterChart(i));
    }
    for (ResultChart* chart : charts) {
      // The ±1e300 starting extremes are replaced by the first value seen.
      View view{chart->accessibleName(),
                chart->xAxis->range(),
                chart->yAxis->range(),
                1e300,
                -1e300,
                1e300,
                -1e300};
      for (int g = 0; g < chart->graphCount(); ++g) {
        const auto& data = *chart->graph(g)->data();
        // N = 1500 gives 1501 points per graph.
        EXPECT_EQ(data.size(), 1501);
        for (int k = 0; k < data.size(); ++k) {
          const double v = data.at(k)->value;
          view.min = std::min(view.min, v);
          view.max = std::max(view.max, v);
          if (k < 1000) {
            view.firstPageMin = std::min(view.firstPageMin, v);
            view.firstPageMax = std::max(view.firstPageMax, v);
          }
        }
      }
      views.push_back(view);
    }
  }));
  driver.Start();
  command.Execute();
  ASSERT_TRUE(driver.Done());
  // Four charts: the transient chart plus one parameter chart for each of the three parameters.
  ASSERT_EQ(views.size(), 4u);
  for (const View& view : views) {
    SCOPED_TRACE(view.chart.toStdString());
    EXPECT_EQ(view.keys.lower, 0);
    EXPECT_EQ(view.keys.upper, 999);
    // The value axis must cover all points, not only the first page's.
    EXPECT_LE(view.values.lower, view.min);
    EXPECT_GE(view.values.upper, view.max);
  }
  // The later points reach beyond the first page's on the transient chart
  // and on a parameter chart, or the test would prove nothing.
  EXPECT_GT(views[0].max, views[0].firstPageMax);
  EXPECT_TRUE(std::any_of(views.begin() + 1, views.end(), [](const View& v) {
    return v.max > v.firstPageMax || v.min < v.firstPageMin;
  }));
}

// N = 0 still makes one iteration, k = 0, so each series holds one point.
TEST_F(RunCommandTest, ZeroObservationsGiveOneIteration) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  RandomGenerator generator;
  generator.Seed(kSeed);
  // Only the first draw, the input at k = 0, is needed for y0.
  const double y0 = state.setup.ObjectTheta[1] * static_cast<double>(0.2L * generator.Draw(5));
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("0")));
  driver.Expect(Answer(QStringLiteral("1000")));
  driver.Expect(InspectResults([&] {
    for (QCPGraph* series : {resultsWindow.PlantOutputSeries(), resultsWindow.ModelOutputSeries(),
                             resultsWindow.ErrorSeries(), resultsWindow.PlantThetaSeries(3),
                             resultsWindow.ModelThetaSeries(3)}) {
      ASSERT_EQ(series->data()->size(), 1);
      EXPECT_EQ(series->data()->at(0)->key, 0);
    }
    // The table shows the parameters the run started from.
    EXPECT_EQ(Cell(resultsWindow, 1, 1), QStringLiteral("0E00"));
    EXPECT_EQ(Cell(resultsWindow, 3, 2), ExpM(state.setup.ObjectTheta[3]));
    EXPECT_EQ(Cell(resultsWindow, 3, 3), QStringLiteral("1E00"));
    // The model output at k = 0 is zero, so the error is y0 itself.
    const long double e = y0;
    EXPECT_EQ(resultsWindow.ErrorField()->text(),
              QString::fromStdString(NumberFormat::General(e * e)));
    EXPECT_EQ(resultsWindow.ErrorLabel()->text(), QStringLiteral("Значение ошибки на 0 итерации:"));
    EXPECT_EQ(resultsWindow.ComparisonCaption()->text(),
              QStringLiteral("Значения параметров на 0 итерации:"));
  }));
  driver.Start();
  command.Execute();
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(state.run.IterationIndex, 1);
}

// N = −1 runs no iteration. The series and parameter rows stay empty, while the error is still
// worked from the stored model output.
TEST_F(RunCommandTest, NegativeObservationsRunNoIteration) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  // With plant output 0, this stale model output sets the error shown: (0 − 0.5)² = 0.25.
  state.run.ModelOutput = 0.5;  // left over from an earlier run
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("-1")));
  driver.Expect(Answer(QStringLiteral("1000")));
  driver.Expect(InspectResults([&] {
    EXPECT_TRUE(resultsWindow.PlantOutputSeries()->data()->isEmpty());
    EXPECT_TRUE(resultsWindow.ModelThetaSeries(1)->data()->isEmpty());
    for (int row = 1; row <= 3; ++row) {
      for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(Cell(resultsWindow, row, column), QString()) << row << "," << column;
      }
    }
    // The header row stays filled even when no iteration ran.
    EXPECT_EQ(Cell(resultsWindow, 0, 3), QStringLiteral("дельтаTETA"));
    EXPECT_EQ(resultsWindow.ErrorField()->text(), QStringLiteral("0.25"));  // (0 - 0.5)^2
    EXPECT_EQ(resultsWindow.ErrorLabel()->text(),
              QStringLiteral("Значение ошибки на -1 итерации:"));
    EXPECT_EQ(resultsWindow.ComparisonCaption()->text(),
              QStringLiteral("Значения параметров на -1 итерации:"));
  }));
  driver.Start();
  command.Execute();
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(state.run.IterationIndex, 0);
}

// One cancel scenario: the method in use and the sequence of dialogs expected.
struct CancelCase {
  const char* name;
  Method method;
  // Titles expected, in order; the last dialog is cancelled, the others
  // answered as listed.
  std::vector<int> forms;  // 10, 12 or 14
};

// Test names show the case's name.
void PrintTo(const CancelCase& c, std::ostream* os) {
  *os << c.name;
}

class RunCommandCancelTest : public RunFixture, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(RunCommandCancelTest, CancelReturnsOrEnds) {
  const CancelCase& c = GetParam();
  DefineFirstOrderPlant();
  SetModel(2, 1);
  state.setup.EstimationMethod = c.method;
  // Preset values that differ from the answers, so an overwrite would show.
  state.setup.ObservationCount = 77;
  state.setup.Gamma = 0.5;
  state.setup.Alpha = 9;
  // This stale point must be gone after the command, even though no run completes.
  resultsWindow.PlantOutputSeries()->addData(0, 1);  // a point left by an earlier run

  ModalDriver driver;
  std::vector<QWidget*> shown;
  QStringList observationTexts;
  for (size_t step = 0; step < c.forms.size(); ++step) {
    const bool last = step + 1 == c.forms.size();
    const int form = c.forms[step];
    // form and last are captured by value because they change each loop step. The vectors are
    // captured by reference to collect what was shown.
    driver.Expect([&, form, last](QWidget* modal) {
      shown.push_back(modal);
      if (qobject_cast<PromptDialog*>(modal) == nullptr) {
        static_cast<QDialog*>(modal)->reject();  // not a prompt: the run went on
        return;
      }
      // Each observation prompt but the last gets "50" and Enter. The last one falls through and
      // is cancelled by its button.
      if (form == 10) {
        observationTexts << qobject_cast<PromptDialog*>(modal)->Text();
        if (!last) {
          ModalDriver::TypeInto(modal, QStringLiteral("Edit1"), QStringLiteral("50"));
          ModalDriver::PressEnter(modal);
          return;
        }
      }
      // Coefficient dialogs are cancelled, by the button or by Escape.
      if (form == 14) {
        ModalDriver::PressEscape(modal);
      } else {
        ModalDriver::ClickButton(modal, QStringLiteral("Cancel"));
      }
    });
  }
  driver.Start();
  command.Execute();

  EXPECT_TRUE(driver.Done());
  ASSERT_EQ(shown.size(), c.forms.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    // Maps each expected code to the prompt object the fixture owns; a different dialog fails the
    // check.
    QWidget* expected = c.forms[i] == 10   ? static_cast<QWidget*>(&observationsPrompt)
                        : c.forms[i] == 12 ? static_cast<QWidget*>(&gammaPrompt)
                                           : static_cast<QWidget*>(&alphaPrompt);
    EXPECT_EQ(shown[i], expected) << "dialog " << i;
  }
  // The observations dialog shows again with the text typed before.
  for (int i = 1; i < observationTexts.size(); ++i) {
    EXPECT_EQ(observationTexts[i], QStringLiteral("50"));
  }
  // 50 is stored only when an observation answer was accepted before the cancel; otherwise the
  // preset 77 stays. GAMMA and ALPHA are never stored, since their prompts were cancelled.
  EXPECT_EQ(state.setup.ObservationCount, c.forms.size() > 1 ? 50 : 77);
  EXPECT_EQ(state.setup.Gamma, 0.5);
  EXPECT_EQ(state.setup.Alpha, 9);
  EXPECT_TRUE(resultsWindow.PlantOutputSeries()->data()->isEmpty());  // the chart was cleared
  EXPECT_EQ(PageCount(), 1);
  EXPECT_FALSE(resultsWindow.isVisible());
}

// RLS asks for ALPHA; quadratic gradient and sign ask for GAMMA. A coefficient cancel goes back to
// the observation prompt.
INSTANTIATE_TEST_SUITE_P(
    Prompts, RunCommandCancelTest,
    ::testing::Values(CancelCase{"ObservationsCancel", Method::kRls, {10}},
                      CancelCase{"AlphaCancelAsksAgain", Method::kRls, {10, 14, 10}},
                      CancelCase{"GammaCancelAsksAgain", Method::kGradientQuadratic, {10, 12, 10}},
                      CancelCase{"TwiceRound", Method::kSign, {10, 12, 10, 12, 10}}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

// Kaczmarz asks only for GAMMA after the observation count, so the preset ALPHA 9 stays.
TEST_F(RunCommandTest, GammaMethodNeverAsksAlpha) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  state.setup.EstimationMethod = Method::kKaczmarz;
  state.setup.Alpha = 9;
  std::vector<QWidget*> shown;
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("10")));
  driver.Expect([&](QWidget* modal) {
    shown.push_back(modal);
    Answer(QStringLiteral("0.5"))(modal);
  });
  // The results window is accepted with no checks; the test is about the prompts.
  driver.Expect(InspectResults([] {}));
  driver.Start();
  command.Execute();
  EXPECT_TRUE(driver.Done());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], &gammaPrompt);
  EXPECT_EQ(state.setup.Gamma, 0.5);
  EXPECT_EQ(state.setup.Alpha, 9);
}

// The second run has five parameters, so it must rebuild the pages (5 + 3 = 8) and clear the first
// run's points.
TEST_F(RunCommandTest, SecondRunRebuildsPagesForItsPlantOrder) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  int firstPages = 0;
  {
    // A driver left alive would refuse the next run's dialogs.
    ModalDriver first;
    first.Expect(Answer(QStringLiteral("30")));
    first.Expect(Answer(QStringLiteral("1000")));
    first.Expect(InspectResults([&] { firstPages = PageCount(); }));
    first.Start();
    command.Execute();
    ASSERT_TRUE(first.Done());
  }
  EXPECT_EQ(firstPages, 6);

  DefineSecondOrderPlant();
  SetModel(3, 2);
  ModalDriver second;
  second.Expect(Answer(QStringLiteral("20")));
  second.Expect(Answer(QStringLiteral("1000")));
  second.Expect(InspectResults([&] {
    ASSERT_EQ(PageCount(), 8);
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(resultsWindow.Pages()->tabText(i), QStringLiteral("TETA[%1]").arg(i));
      // Each parameter chart must sit on its own tab page, not only carry a matching tab title.
      EXPECT_EQ(resultsWindow.ParameterChart(i)->parentWidget(), resultsWindow.Pages()->widget(i));
      EXPECT_EQ(resultsWindow.ModelThetaSeries(i)->data()->size(), 21);
    }
    // One header row plus five parameter rows.
    EXPECT_EQ(resultsWindow.ComparisonGrid()->rowCount(), 6);
    EXPECT_EQ(resultsWindow.ComparisonGrid()->height(), 150);
    EXPECT_EQ(Cell(resultsWindow, 5, 0), QStringLiteral("5"));
    // Only this run's points on the transient chart.
    EXPECT_EQ(resultsWindow.PlantOutputSeries()->data()->size(), 21);
    EXPECT_EQ(resultsWindow.ErrorLabel()->text(),
              QStringLiteral("Значение ошибки на 20 итерации:"));
  }));
  second.Start();
  command.Execute();
  EXPECT_TRUE(second.Done());
  EXPECT_EQ(PageCount(), 1);
}

TEST_F(RunCommandTest, FailedRunLeavesNoPagesAndNextRunWorks) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  // A negative noise level makes the noise's square root fail, so the run ends in a floating-point
  // error message.
  state.setup.NoiseLevel = -1;  // square root of a negative level, white noise
  QString message;
  int pagesDuringError = 0;
  {
    ModalDriver driver;
    driver.Expect(Answer(QStringLiteral("10")));
    driver.Expect(Answer(QStringLiteral("1000")));
    driver.Expect([&](QWidget* modal) {
      // Counted while the message is up, so it shows the pages were removed before the message was
      // shown.
      pagesDuringError = PageCount();
      ReadMessage (&message)(modal);
    });
    driver.Start();
    // ExecuteGuarded gives false for a run that ends with a message and true for one that
    // completes, as these tests expect.
    EXPECT_FALSE(ExecuteGuarded());
    ASSERT_TRUE(driver.Done());
  }
  EXPECT_EQ(message, QStringLiteral("Invalid floating point operation."));
  // The pages were gone before the message was shown.
  EXPECT_EQ(pagesDuringError, 1);
  EXPECT_EQ(PageCount(), 1);
  EXPECT_EQ(resultsWindow.ParameterCount(), 0);
  EXPECT_EQ(resultsWindow.Pages()->widget(0), resultsWindow.TransientPage());

  // With the noise level back to 0, a fresh run builds its six pages again, with 11 points for N =
  // 10.
  state.setup.NoiseLevel = 0;
  int pages = 0;
  ModalDriver again;
  again.Expect(Answer(QStringLiteral("10")));
  again.Expect(Answer(QStringLiteral("1000")));
  again.Expect(InspectResults([&] {
    pages = PageCount();
    EXPECT_EQ(resultsWindow.Pages()->tabText(1), QStringLiteral("TETA[1]"));
    EXPECT_EQ(resultsWindow.PlantThetaSeries(1)->data()->size(), 11);
  }));
  again.Start();
  EXPECT_TRUE(ExecuteGuarded());
  EXPECT_TRUE(again.Done());
  EXPECT_EQ(pages, 6);
}

// A coefficient that is no number ends the run before anything is built;
// the number of observations already taken stays.
TEST_F(RunCommandTest, CoefficientThatIsNoNumberEndsTheRun) {
  struct Case {
    Method method;
    const char* typed;
  };
  // Empty text, a dangling exponent, an inner space, letters, two dots and a double sign must all
  // be refused as floating-point values.
  const Case cases[] = {
      {Method::kRls, ""},      {Method::kRls, "1e"},       {Method::kRls, "1 000"},
      {Method::kKaczmarz, ""}, {Method::kKaczmarz, "abc"}, {Method::kKaczmarz, "0.5."},
      {Method::kSign, "--1"},
  };
  DefineFirstOrderPlant();
  SetModel(2, 1);
  // RLS reaches the ALPHA prompt; Kaczmarz and sign reach the GAMMA prompt.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    state.setup.EstimationMethod = c.method;
    // Reset for each case, because the case before stored N = 10.
    state.setup.ObservationCount = 3;
    state.setup.Gamma = 0.5;
    state.setup.Alpha = 9;
    QString message;
    QWidget* prompt = nullptr;
    ModalDriver driver;
    driver.Expect(Answer(QStringLiteral("10")));
    driver.Expect([&](QWidget* modal) {
      prompt = modal;
      Answer(QString::fromUtf8(c.typed))(modal);
    });
    driver.Expect(ReadMessage(&message));
    driver.Start();
    EXPECT_FALSE(ExecuteGuarded());
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(prompt, c.method == Method::kRls ? static_cast<QWidget*>(&alphaPrompt)
                                               : static_cast<QWidget*>(&gammaPrompt));
    EXPECT_EQ(message, QStringLiteral("'%1' is not a valid floating point value.")
                           .arg(QString::fromUtf8(c.typed)));
    // The observation count accepted before the refused coefficient stays stored, while GAMMA and
    // ALPHA keep their presets.
    EXPECT_EQ(state.setup.ObservationCount, 10);
    EXPECT_EQ(state.setup.Gamma, 0.5);
    EXPECT_EQ(state.setup.Alpha, 9);
    EXPECT_EQ(PageCount(), 1);
    EXPECT_FALSE(resultsWindow.isVisible());
  }
}

// Cancel at the first prompt of a later run leaves the error field and its
// caption as the earlier run wrote them.
TEST_F(RunCommandTest, RunCancelledAtItsFirstPromptKeepsTheEarlierTexts) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  QString errorText;
  {
    ModalDriver driver;
    driver.Expect(Answer(QStringLiteral("200")));
    driver.Expect(Answer(QStringLiteral("1000")));
    driver.Expect(InspectResults([&] { errorText = resultsWindow.ErrorField()->text(); }));
    driver.Start();
    command.Execute();
    ASSERT_TRUE(driver.Done());
  }
  ASSERT_FALSE(errorText.isEmpty());
  ModalDriver driver;
  // Cancel at the observation prompt ends the command before anything from the earlier run is
  // rewritten.
  driver.Expect(Cancel());
  driver.Start();
  command.Execute();
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(resultsWindow.ErrorField()->text(), errorText);
  EXPECT_EQ(resultsWindow.ErrorLabel()->text(), QStringLiteral("Значение ошибки на 200 итерации:"));
}

TEST_F(RunCommandTest, ZeroPlantCoefficientShowsDashAndRunCompletes) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  // A zero plant coefficient makes its relative deviation a division by zero.
  state.setup.ObjectTheta[2] = 0;
  bool shown = false;
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("50")));
  driver.Expect(Answer(QStringLiteral("1000")));
  driver.Expect(InspectResults([&] {
    shown = true;
    EXPECT_EQ(Cell(resultsWindow, 2, 2), QStringLiteral("0E00"));
    // Only row 2's deviation is undefined; the other rows still show numbers, and the run
    // completes all 51 iterations.
    EXPECT_EQ(Cell(resultsWindow, 2, 3), ComparisonTable::kUndefined);
    EXPECT_EQ(Cell(resultsWindow, 2, 0), QStringLiteral("2"));
    EXPECT_NE(Cell(resultsWindow, 1, 3), ComparisonTable::kUndefined);
    EXPECT_NE(Cell(resultsWindow, 3, 3), ComparisonTable::kUndefined);
    EXPECT_EQ(resultsWindow.PlantOutputSeries()->data()->size(), 51);
  }));
  driver.Start();
  EXPECT_TRUE(ExecuteGuarded());
  EXPECT_TRUE(driver.Done());
  EXPECT_TRUE(shown);
  EXPECT_EQ(state.run.IterationIndex, 51);
}

// One refusal scenario. plantOrder 1 defines a plant, 0 leaves none; empty observations means the
// refusal comes before any prompt.
struct RefusalCase {
  const char* name;
  int plantOrder;
  QString observations;  // empty: no dialog is expected
  const char* messagePart;
};

// Test names show the case's name.
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class RunCommandRefusalTest : public RunFixture,
                              public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RunCommandRefusalTest, RefusedBeforeAnythingIsBuilt) {
  const RefusalCase& c = GetParam();
  if (c.plantOrder == 1) {
    DefineFirstOrderPlant();
  }
  SetModel(2, 1);
  // A preset that no refused run may overwrite.
  state.setup.ObservationCount = 5;
  std::vector<QWidget*> shown;
  QString message;
  ModalDriver driver;
  if (!c.observations.isEmpty()) {
    driver.Expect([&](QWidget* modal) {
      shown.push_back(modal);
      Answer(c.observations)(modal);
    });
  }
  // The message box is always the last dialog expected; its text is checked for messagePart.
  driver.Expect([&](QWidget* modal) {
    shown.push_back(modal);
    ReadMessage (&message)(modal);
  });
  driver.Start();
  EXPECT_FALSE(ExecuteGuarded());
  EXPECT_TRUE(driver.Done());
  EXPECT_TRUE(message.contains(QString::fromUtf8(c.messagePart))) << message.toStdString();
  // Only the observations dialog (if any) came before the message.
  EXPECT_EQ(shown.size(), c.observations.isEmpty() ? 1u : 2u);
  EXPECT_EQ(state.setup.ObservationCount, 5);
  EXPECT_EQ(PageCount(), 1);
}

// No plant is refused before the observation prompt. Counts above 1000000, including the largest
// 32-bit integer, and text that is not an integer are refused after it.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RunCommandRefusalTest,
    ::testing::Values(RefusalCase{"NoPlant", 0, QString(), "«ОБЪЕКТ»"},
                      RefusalCase{"TooManyObservations", 1, QStringLiteral("1000001"), "1000000"},
                      RefusalCase{"FarTooMany", 1, QStringLiteral("2147483647"), "1000000"},
                      RefusalCase{"NotAnInteger", 1, QStringLiteral("12a"),
                                  "'12a' is not a valid integer value"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace talvira

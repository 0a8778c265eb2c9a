// The results window for reading a whole run: layout at the restored and the
// maximised size, the view bar, the scales, the convergence page, the table
// copy, the CSV file of the run and the keys that close the window.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMimeData>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "ChartClipboard.h"
#include "ChartViewBar.h"
#include "ComparisonTable.h"
#include "FloatError.h"
#include "ResultChart.h"
#include "RunCsvFile.h"
#include "RunFixture.h"

namespace talvira {
namespace {

class ResultsViewTest : public RunFixture {
 protected:
  // KO (T4 s + 1) / ((T1 s + 1)(T2 s + 1)(T3 s + 1)), KO = 2, dT = 0.1.
  void DefineThirdOrderPlant() {
    ExperimentSetup& setup = state.setup;
    setup.PlantOrder = 3;
    setup.PlantGain = Real6::FromLongDouble(2);
    const long double constants[] = {1, 2, 3, 0.5L, 0, 0};
    for (int i = 1; i <= 6; ++i) {
      setup.PlantTimeConstants[i] = Real6::FromLongDouble(constants[i - 1]);
    }
    setup.SamplingStep = 0.1;
    PlantDiscretisation::Discretise(setup);
  }

  void DefinePlant(int order) {
    if (order == 1) DefineFirstOrderPlant();
    if (order == 2) DefineSecondOrderPlant();
    if (order == 3) DefineThirdOrderPlant();
  }

  // Runs N observations of least squares (ALPHA 1000) and inspects the open
  // window; the inspection leaves the window open or closes it itself.
  void RunAndInspect(const QString& observations, const std::function<void()>& inspect) {
    ModalDriver driver;
    driver.Expect(Answer(observations));
    driver.Expect(Answer(QStringLiteral("1000")));
    driver.Expect([this, inspect](QWidget* modal) {
      EXPECT_EQ(modal, &resultsWindow);
      inspect();
      if (resultsWindow.isVisible()) resultsWindow.reject();
    });
    driver.Start(20000);
    command.Execute();
    EXPECT_TRUE(driver.Done());
  }

  // The client size of a maximised window on a 1280 x 1024 screen, less a
  // panel and a caption bar.
  void ShowAtMaximisedSizeOf1280x1024() {
    resultsWindow.setWindowState(Qt::WindowNoState);
    resultsWindow.resize(1270, 950);
    QWidget* content = resultsWindow.Pages()->parentWidget();
    EXPECT_TRUE(QTest::qWaitFor([&] { return content->width() >= 1260; }, 5000));
  }

  static bool InsideOf(const QWidget* widget, const QWidget* ancestor) {
    const QRect rect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
    return ancestor->rect().contains(rect);
  }
};

// Enter closes the window as "Закрыть" does, whatever was clicked before.
struct ClickCase {
  const char* name;
  std::function<void(ResultsWindow&)> click;
};

// Test listings name the case instead of dumping its bytes.
void PrintTo(const ClickCase& c, std::ostream* out) {
  *out << c.name;
}

class EnterClosesTest : public ResultsViewTest, public ::testing::WithParamInterface<ClickCase> {};

void ClickTab(ResultsWindow& window, int index) {
  QTabBar* bar = window.Pages()->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

TEST_P(EnterClosesTest, AfterClick) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  bool closedByEnter = false;
  RunAndInspect(QStringLiteral("30"), [&] {
    // Keys go to the active window, as they would on the screen.
    resultsWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&resultsWindow));
    GetParam().click(resultsWindow);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Return);
    closedByEnter = !resultsWindow.isVisible();
  });
  EXPECT_TRUE(closedByEnter) << GetParam().name;
  EXPECT_EQ(PageCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, EnterClosesTest,
    ::testing::Values(
        ClickCase{"Nothing", [](ResultsWindow&) {}},
        ClickCase{"ParameterTab", [](ResultsWindow& w) { ClickTab(w, 2); }},
        ClickCase{"ComparisonTab",
                  [](ResultsWindow& w) {
                    ClickTab(w, 4);
                    QTest::mouseClick(w.ComparisonGrid()->viewport(), Qt::LeftButton, {},
                                      QPoint(150, 30));
                  }},
        ClickCase{"ComparisonCopyButton",
                  [](ResultsWindow& w) {
                    ClickTab(w, 4);
                    QTest::mouseClick(w.ComparisonCopyButton(), Qt::LeftButton);
                  }},
        ClickCase{"Chart",
                  [](ResultsWindow& w) {
                    QTest::mouseClick(w.TransientChart(), Qt::LeftButton, {}, QPoint(300, 200));
                  }},
        ClickCase{"ErrorField",
                  [](ResultsWindow& w) { QTest::mouseClick(w.ErrorField(), Qt::LeftButton); }},
        ClickCase{"BitmapButton",
                  [](ResultsWindow& w) {
                    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("Button2")),
                                      Qt::LeftButton);
                  }},
        ClickCase{"ParameterVectorButton",
                  [](ResultsWindow& w) {
                    ClickTab(w, 1);
                    QTest::mouseClick(w.MetafileButton(1), Qt::LeftButton);
                  }},
        ClickCase{
            "EndButton",
            [](ResultsWindow& w) { QTest::mouseClick(w.ViewBar()->EndButton(), Qt::LeftButton); }}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// At the restored size every designed control keeps its designed place, with
// the run's pages built.
TEST_F(ResultsViewTest, RestoredSizeKeepsDesignedLayout) {
  DefineThirdOrderPlant();
  SetModel(4, 3);
  RunAndInspect(QStringLiteral("50"), [&] {
    resultsWindow.setWindowState(Qt::WindowNoState);
    resultsWindow.resize(790 - ModalDialog::kFrameWidth, 514 - ModalDialog::kFrameHeight);
    QWidget* content = resultsWindow.Pages()->parentWidget();
    EXPECT_TRUE(QTest::qWaitFor([&] { return content->width() == 786; }, 5000));
    struct Place {
      const QWidget* widget;
      QRect rect;
    } places[] = {
        {resultsWindow.Pages(), QRect(12, 4, 774, 534)},
        {resultsWindow.TransientChart(), QRect(20, 0, 710, 460)},
        {resultsWindow.ErrorField(), QRect(214, 475, 121, 21)},
        {resultsWindow.findChild<QPushButton*>(QStringLiteral("Button1")),
         QRect(349, 475, 133, 25)},
        {resultsWindow.findChild<QPushButton*>(QStringLiteral("Button3")),
         QRect(638, 473, 115, 25)},
        {resultsWindow.CloseButton(), QRect(271, 547, 168, 25)},
        {resultsWindow.ParameterChart(7), QRect(27, 7, 710, 460)},
        {resultsWindow.MetafileButton(7), QRect(638, 474, 128, 25)},
        // The designed 390 pixels and the coefficient column after them.
        {resultsWindow.ComparisonGrid(), QRect(120, 45, 390 + 96, 200)},
        {resultsWindow.ComparisonCopyButton(), QRect(261, 407, 133, 25)},
    };
    for (const Place& place : places) {
      SCOPED_TRACE(place.widget->objectName().toStdString());
      EXPECT_EQ(place.widget->geometry(), place.rect);
    }
    EXPECT_EQ(resultsWindow.ErrorLabel()->pos(), QPoint(9, 479));
    // The view bar lies below the designed content.
    EXPECT_GE(resultsWindow.ViewBar()->y(), 572);
  });
}

// Maximised on 1280 x 1024, every tab is whole and in view for plant orders 2
// and 3, the charts and the button rows grow, and the error field shows its
// longest texts whole.
class MaximisedLayoutTest : public ResultsViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(MaximisedLayoutTest, EverythingInView) {
  const int order = GetParam();
  DefinePlant(order);
  SetModel(order + 1, order);
  const int count = 2 * order + 1;
  RunAndInspect(QStringLiteral("50"), [&] {
    ShowAtMaximisedSizeOf1280x1024();
    QTabWidget* pages = resultsWindow.Pages();
    QTabBar* bar = pages->tabBar();
    ASSERT_EQ(bar->count(), count + 3);
    for (int i = 0; i < bar->count(); ++i) {
      SCOPED_TRACE(bar->tabText(i).toStdString());
      const QRect tab = bar->tabRect(i);
      EXPECT_TRUE(bar->rect().contains(tab)) << tab.x() << "+" << tab.width();
      EXPECT_LE(tab.right(), pages->width());
      EXPECT_EQ(bar->tabToolTip(i).isEmpty(), false);
    }
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>()) {
      EXPECT_FALSE(arrow->isVisible()) << "scroll arrow";
    }
    // No scroll bars: the content fills the window.
    auto* scroll = resultsWindow.findChild<QScrollArea*>(QStringLiteral("ClientScroll"));
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());

    EXPECT_GT(resultsWindow.TransientChart()->width(), 1100);
    EXPECT_GT(resultsWindow.TransientChart()->height(), 700);
    for (int i = 1; i <= count; ++i) {
      pages->setCurrentIndex(i);  // a page is laid out when it is shown
      EXPECT_EQ(resultsWindow.ParameterChart(i)->size(), resultsWindow.TransientChart()->size());
      EXPECT_TRUE(InsideOf(resultsWindow.MetafileButton(i), resultsWindow.ParameterPage(i)));
      EXPECT_GT(resultsWindow.MetafileButton(i)->y(),
                resultsWindow.ParameterChart(i)->geometry().bottom());
    }
    pages->setCurrentIndex(0);
    for (const char* name : {"Button1", "Button2", "Button3"}) {
      auto* button = resultsWindow.findChild<QPushButton*>(QString::fromLatin1(name));
      EXPECT_TRUE(InsideOf(button, resultsWindow.TransientPage())) << name;
      EXPECT_GT(button->x(), resultsWindow.ErrorField()->geometry().right()) << name;
    }
    EXPECT_TRUE(InsideOf(resultsWindow.CloseButton(), scroll->viewport()));
    EXPECT_TRUE(InsideOf(resultsWindow.ViewBar(), scroll->viewport()));

    // The longest texts of the general format, whole with the caret at their
    // end: the first character is still at the left edge.
    QLineEdit* field = resultsWindow.ErrorField();
    const QString saved = field->text();
    for (const QString& text :
         {QStringLiteral("0.00082106486459869"), QStringLiteral("0.000888888888888888"),
          QStringLiteral("8.88888888888888E-308")}) {
      SCOPED_TRACE(text.toStdString());
      field->setText(text);
      field->setCursorPosition(int(text.size()));
      EXPECT_EQ(field->cursorPositionAt(QPoint(5, field->height() / 2)), 0);
      field->selectAll();
      EXPECT_EQ(field->selectedText(), text);
    }
    field->setText(saved);
  });
}

INSTANTIATE_TEST_SUITE_P(PlantOrders, MaximisedLayoutTest, ::testing::Values(2, 3));

// Whatever the size on the screen, copies are drawn at 710 x 460 and the
// chart is laid out for the screen again afterwards.
TEST_F(ResultsViewTest, CopiesKeepPictureSizeWhenMaximised) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  RunAndInspect(QStringLiteral("100"), [&] {
    ShowAtMaximisedSizeOf1280x1024();
    ResultChart* chart = resultsWindow.TransientChart();
    chart->replot();
    const int plotWidth = chart->axisRect()->width();
    EXPECT_GT(plotWidth, 1000);
    QTest::mouseClick(resultsWindow.findChild<QPushButton*>(QStringLiteral("Button2")),
                      Qt::LeftButton);
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(710, 460));
    EXPECT_EQ(chart->axisRect()->width(), plotWidth);
    QTest::mouseClick(resultsWindow.findChild<QPushButton*>(QStringLiteral("Button3")),
                      Qt::LeftButton);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->data(QStringLiteral("image/svg+xml")).contains("viewBox=\"0 0 710 460\""));
  });
}

// The view bar tells which iterations are in view and turns the chart of the
// current page to the whole run, its end and its opening view.
TEST_F(ResultsViewTest, ViewButtonsActOnTheCurrentPage) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  RunAndInspect(QStringLiteral("2500"), [&] {
    ChartViewBar* bar = resultsWindow.ViewBar();
    QLabel* label = bar->ViewLabel();
    const QString nbsp(QChar(0x00A0));
    EXPECT_EQ(label->text(), QStringLiteral("итерации 0–999 из 2") + nbsp + QStringLiteral("501"));
    EXPECT_TRUE(bar->Hint()->isVisible());
    EXPECT_TRUE(bar->Hint()->text().contains(QStringLiteral("Колесо мыши")));

    struct Step {
      QPushButton* button;
      double lower, upper;
      QString text;
    } steps[] = {
        {bar->EndButton(), 1501, 2500,
         QStringLiteral("итерации 1") + nbsp + QStringLiteral("501–2") + nbsp +
             QStringLiteral("500 из 2") + nbsp + QStringLiteral("501")},
        {bar->WholeRunButton(), 0, 2500,
         QStringLiteral("итерации 0–2") + nbsp + QStringLiteral("500 из 2") + nbsp +
             QStringLiteral("501")},
        {bar->StartButton(), 0, 999,
         QStringLiteral("итерации 0–999 из 2") + nbsp + QStringLiteral("501")},
    };
    for (int page : {0, 2}) {
      resultsWindow.Pages()->setCurrentIndex(page);
      ResultChart* chart =
          page == 0 ? resultsWindow.TransientChart() : resultsWindow.ParameterChart(2);
      ResultChart* other =
          page == 0 ? resultsWindow.ParameterChart(2) : resultsWindow.TransientChart();
      for (const Step& step : steps) {
        SCOPED_TRACE(step.button->text().toStdString() + " on page " + std::to_string(page));
        QTest::mouseClick(step.button, Qt::LeftButton);
        EXPECT_EQ(chart->xAxis->range().lower, step.lower);
        EXPECT_EQ(chart->xAxis->range().upper, step.upper);
        EXPECT_EQ(label->text(), step.text);
        // The chart of another page stays on its opening view.
        EXPECT_EQ(other->xAxis->range().upper, 999);
      }
    }
    // A zoom by the wheel is told as well.
    resultsWindow.Pages()->setCurrentIndex(0);
    resultsWindow.TransientChart()->xAxis->setRange(100, 200);
    EXPECT_EQ(label->text(),
              QStringLiteral("итерации 100–200 из 2") + nbsp + QStringLiteral("501"));
  });
}

// Every chart: light grid lines on both axes, a title on the value axis, and
// the top of the value range among the labelled ticks.
TEST_F(ResultsViewTest, ChartsHaveGridTitlesAndLabelledTop) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  RunAndInspect(QStringLiteral("300"), [&] {
    std::vector<ResultChart*> charts = {resultsWindow.TransientChart(),
                                        resultsWindow.ConvergenceChart()};
    for (int i = 1; i <= 3; ++i) charts.push_back(resultsWindow.ParameterChart(i));
    for (ResultChart* chart : charts) {
      SCOPED_TRACE(chart->accessibleName().toStdString());
      chart->replot();
      EXPECT_TRUE(chart->xAxis->grid()->visible());
      EXPECT_TRUE(chart->yAxis->grid()->visible());
      EXPECT_GT(chart->yAxis->grid()->pen().color().lightness(), 180);
      EXPECT_FALSE(chart->yAxis->label().isEmpty());
      const QVector<double> ticks = chart->yAxis->tickVector();
      ASSERT_FALSE(ticks.isEmpty());
      const double top = chart->yAxis->range().upper;
      EXPECT_NEAR(ticks.last(), top, std::fabs(top) * 1e-9);
    }
  });
}

// A parameter held at its value (never adjusted) lies inside the plotting
// area, and the run-end scale fits the value axis to the last 90 % of the
// run, with a margin.
TEST_F(ResultsViewTest, ParameterScales) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  state.setup.InitialValuesGiven = true;
  const double initial[] = {0, 0, 0.5};
  for (int i = 1; i <= 3; ++i) {
    state.setup.ModelTheta[i] = initial[i - 1];
    state.setup.AdjustFlags[i] = i == 3 ? 0 : 1;
  }
  state.setup.NoiseLevel = 0.01;
  RunAndInspect(QStringLiteral("1000"), [&] {
    // Parameter 3 is held: its model line is a constant 0.5 and the plant's
    // a constant too. Neither lies on the frame.
    ResultChart* held = resultsWindow.ParameterChart(3);
    const QCPRange heldRange = held->yAxis->range();
    for (double value : {0.5, state.setup.ObjectTheta[3]}) {
      EXPECT_GT(value, heldRange.lower);
      EXPECT_LT(value, heldRange.upper);
    }

    resultsWindow.Pages()->setCurrentIndex(1);
    QCheckBox* runEnd = resultsWindow.ViewBar()->RunEndScale();
    EXPECT_TRUE(runEnd->isVisible());
    runEnd->setChecked(true);
    for (int i = 1; i <= 3; ++i) {
      SCOPED_TRACE(i);
      ResultChart* chart = resultsWindow.ParameterChart(i);
      double low = INFINITY;
      double high = -INFINITY;
      for (QCPGraph* series :
           {resultsWindow.PlantThetaSeries(i), resultsWindow.ModelThetaSeries(i)}) {
        for (auto point = series->data()->constBegin(); point != series->data()->constEnd();
             ++point) {
          if (point->key < 100) continue;  // the first 10 % of iterations 0..1000
          low = std::min(low, point->value);
          high = std::max(high, point->value);
        }
      }
      const double margin = high > low ? 0.05 * (high - low) : 0.05 * std::fabs(low);
      EXPECT_NEAR(chart->yAxis->range().lower, low - margin, 1e-12);
      EXPECT_NEAR(chart->yAxis->range().upper, high + margin, 1e-12);
    }
    runEnd->setChecked(false);
    // Over the whole run the first estimate, 0, is in range again.
    EXPECT_LT(resultsWindow.ParameterChart(1)->yAxis->range().lower, 0);
    resultsWindow.Pages()->setCurrentIndex(0);
    EXPECT_FALSE(runEnd->isVisible());
  });
}

// The output error on a scale of its own, linear or logarithmic, and back.
TEST_F(ResultsViewTest, ErrorScale) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  state.setup.NoiseLevel = 0.01;
  RunAndInspect(QStringLiteral("500"), [&] {
    ResultChart* chart = resultsWindow.TransientChart();
    QCPGraph* error = resultsWindow.ErrorSeries();
    QComboBox* scale = resultsWindow.ViewBar()->ErrorScale();
    EXPECT_TRUE(scale->isVisible());
    EXPECT_EQ(error->valueAxis(), chart->yAxis);
    scale->setCurrentIndex(1);
    EXPECT_EQ(error->valueAxis(), chart->yAxis2);
    EXPECT_TRUE(chart->yAxis2->tickLabels());
    EXPECT_EQ(chart->yAxis2->scaleType(), QCPAxis::stLinear);
    EXPECT_EQ(resultsWindow.PlantOutputSeries()->valueAxis(), chart->yAxis);
    scale->setCurrentIndex(2);
    EXPECT_EQ(chart->yAxis2->scaleType(), QCPAxis::stLogarithmic);
    // Whole decades around the smallest and largest non-zero |e|.
    double smallest = INFINITY;
    double largest = 0;
    for (auto point = error->data()->constBegin(); point != error->data()->constEnd(); ++point) {
      if (point->value > 0) smallest = std::min(smallest, point->value);
      largest = std::max(largest, point->value);
    }
    const QCPRange range = chart->yAxis2->range();
    EXPECT_LE(range.lower, smallest);
    EXPECT_GT(range.lower, smallest / 10);
    EXPECT_GE(range.upper, largest);
    EXPECT_LT(range.upper, largest * 10);
    EXPECT_DOUBLE_EQ(std::log10(range.lower), std::round(std::log10(range.lower)));
    scale->setCurrentIndex(0);
    EXPECT_EQ(error->valueAxis(), chart->yAxis);
    EXPECT_FALSE(chart->yAxis2->tickLabels());
  });
}

// The convergence page: ‖θм − θо‖ / ‖θо‖ over the parameters the model and
// the plant share (the model has 2, the plant 3), on a logarithmic axis.
TEST_F(ResultsViewTest, RelativeParameterError) {
  DefineFirstOrderPlant();
  SetModel(1, 1);
  RunAndInspect(QStringLiteral("200"), [&] {
    QCPGraph* relative = resultsWindow.RelativeErrorSeries();
    ASSERT_NE(relative, nullptr);
    EXPECT_EQ(resultsWindow.ConvergenceChart()->yAxis->scaleType(), QCPAxis::stLogarithmic);
    ASSERT_EQ(relative->data()->size(), 201);
    for (int k : {0, 1, 50, 200}) {
      SCOPED_TRACE(k);
      double difference = 0;
      double norm = 0;
      for (int i = 1; i <= 2; ++i) {
        const double model = resultsWindow.ModelThetaSeries(i)->data()->at(k)->value;
        const double plant = resultsWindow.PlantThetaSeries(i)->data()->at(k)->value;
        difference += (model - plant) * (model - plant);
        norm += plant * plant;
      }
      EXPECT_NEAR(relative->data()->at(k)->value, std::sqrt(difference / norm),
                  1e-12 * std::sqrt(difference / norm));
    }
    // Zero initial values: the relative error starts at exactly 1.
    EXPECT_EQ(relative->data()->at(0)->value, 1.0);
  });
}

// The table goes to the clipboard as tab-separated text and as HTML.
TEST(ComparisonTableCopyTest, TextAndHtml) {
  // A first-order plant: b₀, b₁ weigh u(k), u(k−1), and −a₁ weighs y(k−1).
  ComparisonTable table(3, nullptr);
  table.WriteRow(1, 1.5, 2, '.');
  table.WriteRow(2, -0.05, 0.1, '.');
  table.WriteRow(3, 0.5, 0.25, '.');
  const QString text = QStringLiteral(
      "№параметра\tTETAмодели\tTETAобъекта\tдельтаTETA\tкоэффициент\n"
      "1\t1.5E00\t2E00\t2.5E-01\tb₀\n"
      "2\t-5E-02\t1E-01\t1.5E00\tb₁\n"
      "3\t5E-01\t2.5E-01\t1E00\t−a₁\n");
  EXPECT_EQ(table.TabSeparatedText(), text);
  table.CopyToClipboard();
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_EQ(mime->text(), text);
  const QString html = mime->html();
  EXPECT_TRUE(html.contains(QStringLiteral("<th>№параметра</th>")));
  EXPECT_TRUE(
      html.contains(QStringLiteral("<tr><th>2</th><td>-5E-02</td><td>1E-01</td>"
                                   "<td>1.5E00</td><td>b₁</td></tr>")));
  EXPECT_EQ(html.count(QStringLiteral("<tr>")), 4);
}

// "Сохранить CSV…" writes the whole run in the batch tool's format: the file
// equals, byte for byte, what talvira-batch writes for the same experiment
// and seed. Given initial values with a held parameter make sure the rows
// are repeated from the run's start, not from its estimates.
TEST_F(ResultsViewTest, CsvEqualsBatchToolCsv) {
  DefineSecondOrderPlant();
  SetModel(3, 2);
  state.setup.NoiseLevel = 0.01;
  state.setup.InitialValuesGiven = true;
  const double initial[] = {0.5, -0.25, 0, 1, 0.125};
  for (int i = 1; i <= 5; ++i) {
    state.setup.ModelTheta[i] = initial[i - 1];
    state.setup.AdjustFlags[i] = i == 4 ? 0 : 1;
  }
  QTemporaryDir dir;
  const QString windowCsv = dir.filePath(QStringLiteral("window.csv"));
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("3000")));
  driver.Expect(Answer(QStringLiteral("1000")));
  double lastEstimate = 0;
  driver.Expect([&](QWidget* modal) {
    EXPECT_EQ(modal, &resultsWindow);
    lastEstimate = resultsWindow.ModelThetaSeries(1)->data()->at(3000)->value;
    QPushButton* save = resultsWindow.ViewBar()->SaveCsvButton();
    EXPECT_TRUE(save->isVisible());
    EXPECT_TRUE(save->isEnabled());
    QTimer::singleShot(0, save, [save] { QTest::mouseClick(save, Qt::LeftButton); });
  });
  driver.Expect([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    dialog->selectFile(windowCsv);
    static_cast<QDialog*>(dialog)->accept();
  });
  driver.Start(20000);
  // The file dialog returns inside the results window's loop; close the
  // window once the file is there.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (driver.Done() && QApplication::activeModalWidget() == &resultsWindow) {
      resultsWindow.accept();
    }
  });
  closer.start(20);
  command.Execute();
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(state.record.Seed, std::optional<std::uint32_t>(kSeed));

  const QString batchCsv = dir.filePath(QStringLiteral("batch.csv"));
  QProcess batch;
  batch.start(QStringLiteral(TALVIRA_BATCH_EXE),
              {QStringLiteral("-"), QStringLiteral("--csv"), batchCsv, QStringLiteral("--seed"),
               QString::number(kSeed)});
  ASSERT_TRUE(batch.waitForStarted());
  batch.write(R"({"plant": {"order": 2, "gain": 1, "time_constants": [1, 2, 0, 0], "step": 0.1},
                  "noise_level": 0.01, "model": {"left_order": 2, "right_order": 3},
                  "initial_values": {"values": [0.5, -0.25, 0, 1, 0.125],
                                     "fixed": [false, false, false, true, false]},
                  "method": "rls", "alpha": 1000, "observations": 3000})");
  batch.closeWriteChannel();
  ASSERT_TRUE(batch.waitForFinished(60000));
  ASSERT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().constData();

  QFile fromWindow(windowCsv);
  QFile fromBatch(batchCsv);
  ASSERT_TRUE(fromWindow.open(QIODevice::ReadOnly));
  ASSERT_TRUE(fromBatch.open(QIODevice::ReadOnly));
  const QByteArray windowBytes = fromWindow.readAll();
  const QByteArray batchBytes = fromBatch.readAll();
  const QList<QByteArray> rows = windowBytes.split('\n');
  ASSERT_EQ(rows.size(), 3003);  // header, rows 0..3000, nothing after the last newline
  EXPECT_EQ(rows[0], "k,u,y,ym,abs_error,theta_1,theta_2,theta_3,theta_4,theta_5");
  EXPECT_TRUE(rows[1].startsWith("0,"));
  EXPECT_TRUE(rows[1].endsWith(",0.5,-0.25,0,1,0.125")) << rows[1].constData();
  EXPECT_TRUE(windowBytes == batchBytes) << "the window's and the batch tool's files differ";
  // The rows are those the window drew: the last estimate of parameter 1.
  const QList<QByteArray> last = rows[3001].split(',');
  EXPECT_EQ(last[0], "3000");
  EXPECT_EQ(last[5].toDouble(), lastEstimate);
}

// A file that cannot be written: a clear message, and no file left behind.
struct FailedWriteCase {
  const char* name;
  const char* path;  // relative to a fresh temporary directory
};

void PrintTo(const FailedWriteCase& c, std::ostream* out) {
  *out << c.name;
}

class CsvFailedWriteTest : public ResultsViewTest,
                           public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(CsvFailedWriteTest, ReportsAndLeavesNothing) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("existing-directory")));
  const QString path = dir.filePath(QString::fromUtf8(GetParam().path));
  QString message;
  RunAndInspect(QStringLiteral("100"), [&] {
    // The file dialog does not let a missing directory through; the path is
    // given as if it had.
    try {
      resultsWindow.WriteCsv(path);
    } catch (const ProgramError& error) {
      message = QString::fromUtf8(error.what());
    }
  });
  EXPECT_TRUE(message.startsWith(QStringLiteral("Не удалось записать файл «") +
                                 QDir::toNativeSeparators(path) + QStringLiteral("»: ")))
      << message.toStdString();
  const QStringList left = QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
  EXPECT_EQ(left, QStringList{QStringLiteral("existing-directory")});
}

// The file's name is quoted with its direction characters and line breaks
// shown as escapes.
TEST_F(ResultsViewTest, CsvMessageShowsControlCharactersOfTheName) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("no\u202Efolder\n/run\u2069.csv"));
  QString message;
  try {
    RunCsvFile(state, kSeed).Save(path);
  } catch (const ProgramError& error) {
    message = QString::fromUtf8(error.what());
  }
  EXPECT_EQ(message.toStdString(),
            QStringLiteral("Не удалось записать файл «%1»: No such file or directory")
                .arg(dir.filePath(QStringLiteral("no\\u202efolder\\u000a/run\\u2069.csv")))
                .toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CsvFailedWriteTest,
    ::testing::Values(FailedWriteCase{"MissingDirectory", "no-such-directory/run.csv"},
                      FailedWriteCase{"PathIsADirectory", "existing-directory"}),
    [](const ::testing::TestParamInfo<FailedWriteCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace talvira

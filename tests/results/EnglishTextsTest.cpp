// The English interface of the results windows, the run and the comparison:
// literal English texts of each window and message, and no Cyrillic letter
// left in any text the windows show.

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

#include "ChartPrinter.h"
#include "ChartViewBar.h"
#include "CompareDialog.h"
#include "ComparisonChart.h"
#include "ComparisonCommand.h"
#include "ComparisonTable.h"
#include "FloatError.h"
#include "Language.h"
#include "MethodCaptions.h"
#include "MethodComparisonWindow.h"
#include "MethodTable.h"
#include "ResultChart.h"
#include "RunCsvFile.h"
#include "RunFixture.h"
#include "VisibleTexts.h"

namespace talvira {
namespace {

// The texts of the window (VisibleTexts) and of its charts: axis titles,
// series names, legend entries and text elements, as "object: text".
QStringList ShownTexts(QWidget* window) {
  // The widget texts come first. The chart texts are then gathered from each QCustomPlot's own
  // axes, plottables, layout elements and items.
  QStringList texts = VisibleTexts(window);
  QList<QCustomPlot*> charts = window->findChildren<QCustomPlot*>();
  // findChildren does not return the widget itself, so when the window passed in is a chart, it is
  // put at the front.
  if (auto* chart = qobject_cast<QCustomPlot*>(window)) charts.prepend(chart);
  for (QCustomPlot* chart : charts) {
    // A chart that belongs to another top-level window is skipped; its texts are collected when
    // that window is walked.
    if (chart->window() != window->window()) continue;  // walked with its own window
    QStringList shown;
    // Every axis of every axis rect is read, labelled or not; the empty labels are dropped further
    // down.
    for (const QCPAxisRect* rect : chart->axisRects()) {
      for (const QCPAxis* axis : rect->axes()) shown << axis->label();
    }
    for (int i = 0; i < chart->plottableCount(); ++i) shown << chart->plottable(i)->name();
    // elements(true) walks the layout recursively, so text elements and legend items nested in
    // sub-layouts are reached too.
    for (QCPLayoutElement* element : chart->plotLayout()->elements(true)) {
      if (const auto* title = qobject_cast<const QCPTextElement*>(element)) shown << title->text();
      // Legend entries repeat the plottable names read above; removeDuplicates at the end drops
      // those repeats.
      if (auto* entry = qobject_cast<QCPPlottableLegendItem*>(element)) {
        shown << entry->plottable()->name();
      }
    }
    for (int i = 0; i < chart->itemCount(); ++i) {
      if (const auto* text = qobject_cast<const QCPItemText*>(chart->item(i))) {
        shown << text->text();
      }
    }
    // Each text is prefixed with the chart's object name, as in "Chart1: Выход", which the Russian
    // test below looks for.
    for (const QString& text : shown) {
      if (!text.isEmpty()) texts << chart->objectName() + QStringLiteral(": ") + text;
    }
  }
  // removeDuplicates keeps the first occurrence of each text, so the order in which the texts were
  // found is kept.
  texts.removeDuplicates();
  return texts;
}

// The entries of ShownTexts() with a Cyrillic letter.
QStringList RussianTexts(QWidget* window) {
  // Keeps the "object: text" form, so a failure message names the widget or chart that still shows
  // Russian.
  QStringList found;
  for (const QString& text : ShownTexts(window)) {
    if (HasCyrillic(text)) found << text;
  }
  return found;
}

// With TALVIRA_SCREENSHOTS set to a folder, the windows are saved there as
// PNG pictures, to look at how the English texts fit.
void Snapshot(QWidget* window, const QString& name) {
  // Does nothing when the variable is unset or empty; the result of save is not checked, so a
  // picture that cannot be written does not fail the test.
  const QString folder = qEnvironmentVariable("TALVIRA_SCREENSHOTS");
  if (!folder.isEmpty()) window->grab().save(QStringLiteral("%1/%2.png").arg(folder, name));
}

QString Joined(const QStringList& texts) {
  return texts.join(QStringLiteral(" | "));
}

// One expected English text: where it is shown, read while the window is open.
struct Expected {
  const char* what;
  // Called only when CheckTexts runs, so it reads the window as it is at that moment, for example
  // inside a ModalDriver action while the window is open.
  std::function<QString()> shown;
  QString english;
};

// Each entry is checked with EXPECT under its own trace, so one wrong text is reported without
// stopping the checks after it.
void CheckTexts(const std::vector<Expected>& table) {
  for (const Expected& expected : table) {
    SCOPED_TRACE(expected.what);
    EXPECT_EQ(expected.shown(), expected.english);
  }
}

// The message of the ProgramError the call throws; empty when none.
QString Thrown(const std::function<void()>& call) {
  // Only ProgramError is caught; any other exception escapes and fails the test.
  try {
    call();
  } catch (const ProgramError& error) {
    return QString::fromUtf8(error.what());
  }
  return QString();
}

// Looks up a descendant by object name. A missing one fails the test but still returns nullptr, so
// callers must check the result before using it.
template <typename T>
T* Child(QWidget* window, const char* name) {
  T* child = window->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Returns an empty string for a missing button, which Child has already reported.
QString ButtonText(QWidget* window, const char* name) {
  const QAbstractButton* button = Child<QAbstractButton>(window, name);
  return button != nullptr ? button->text() : QString();
}

// The language is chosen before any window exists, as the program does in
// main(): this base comes first, so the windows of the fixture are English.
class EnglishFirst {
 protected:
  // Base classes are built in declaration order, so this runs before RunFixture builds its
  // windows. The result is kept and asserted in SetUp, where a fatal assertion can end the test.
  EnglishFirst() { installed_ = Language::Install(Language::kEnglish); }
  bool installed_ = false;
};

// EnglishFirst must stay the first base; otherwise RunFixture's windows would be built before the
// English language is installed.
class EnglishTextsTest : protected EnglishFirst, public RunFixture {
 protected:
  // Stops the test at once if English could not be installed, since every later check would
  // compare against Russian texts.
  void SetUp() override { ASSERT_TRUE(installed_); }
  // The other tests of the binary run in Russian.
  void TearDown() override { Language::Install(Language::kRussian); }

  // Members are built after the bases, so these windows are English too.
  CompareDialog dialog;
  MethodComparisonWindow window;
  // Must be declared after dialog and window because it takes references to them, and members are
  // built in declaration order.
  ComparisonCommand comparison{state,       dialog,     window, command, observationsPrompt,
                               gammaPrompt, alphaPrompt};
};

TEST_F(EnglishTextsTest, PromptsAndTheResultsWindowOfARun) {
  DefineSecondOrderPlant();
  SetModel(3, 2);
  // The leading spaces and the double space before GAMMA are part of the titles, so the expected
  // texts repeat them exactly.
  const QString spaces = QStringLiteral(" ");
  CheckTexts({
      {"observations prompt", [&] { return observationsPrompt.windowTitle(); },
       spaces.repeated(15) + QStringLiteral("Enter the number of observations ")},
      {"GAMMA prompt", [&] { return gammaPrompt.windowTitle(); },
       spaces.repeated(9) + QStringLiteral("Enter the coefficient  GAMMA")},
      {"ALPHA prompt", [&] { return alphaPrompt.windowTitle(); },
       spaces.repeated(6) + QStringLiteral("Enter the coefficient ALPHA")},
  });
  // The prompts are checked for Cyrillic and saved as pictures before any run, each under its own
  // object name.
  for (QWidget* prompt :
       std::initializer_list<QWidget*>{&observationsPrompt, &gammaPrompt, &alphaPrompt}) {
    EXPECT_TRUE(RussianTexts(prompt).isEmpty()) << qPrintable(Joined(RussianTexts(prompt)));
    Snapshot(prompt, prompt->objectName());
  }

  QStringList russian;
  QStringList russianOnPages;
  ModalDriver driver;
  // The driver answers the modal windows in the order the run opens them: 300 observations, then
  // 1000 for the next prompt, then the action for the results window.
  driver.Expect(Answer(QStringLiteral("300")));
  driver.Expect(Answer(QStringLiteral("1000")));
  driver.Expect([&](QWidget* modal) {
    EXPECT_EQ(modal, &resultsWindow);
    ResultsWindow& w = resultsWindow;
    // The tab indexes below depend on p: the transient tab is at 0, the parameters at 1 to p, the
    // comparison at p + 1 and the convergence at p + 2.
    const int p = w.ParameterCount();
    ASSERT_EQ(p, 5);
    ChartViewBar* bar = w.ViewBar();
    // Read while the results window is open in its modal loop. The 300 in the labels is the number
    // of observations answered above, and the view reads "0–300 of 301" because iteration 0 is
    // counted too.
    CheckTexts({
        {"caption", [&] { return w.windowTitle(); },
         spaces.repeated(54) + QStringLiteral("SIMULATION  RESULTS  ")},
        {"transient tab", [&] { return w.Pages()->tabText(0); },
         QStringLiteral("Transient responses")},
        {"first parameter tab", [&] { return w.Pages()->tabText(1); }, QStringLiteral("TETA[1]")},
        {"comparison tab", [&] { return w.Pages()->tabText(p + 1); },
         QStringLiteral("Parameter comparison")},
        {"convergence tab", [&] { return w.Pages()->tabText(p + 2); },
         QStringLiteral("Convergence")},
        {"convergence tab tool tip", [&] { return w.Pages()->tabToolTip(p + 2); },
         QStringLiteral("Relative error of the parameter estimates ‖θmodel − θplant‖ / ‖θplant‖")},
        {"error label", [&] { return w.ErrorLabel()->text(); },
         QStringLiteral("Error at iteration 300:")},
        {"error field", [&] { return w.ErrorField()->accessibleName(); }, QStringLiteral("Error")},
        {"seed", [&] { return w.SeedLabel()->text(); }, QStringLiteral("Random seed: 12345")},
        {"close", [&] { return w.CloseButton()->text(); }, QStringLiteral("Close")},
        {"repeat", [&] { return w.RepeatButton()->text(); },
         QStringLiteral("Repeat with the same seed")},
        {"print charts", [&] { return ButtonText(&w, "Button1"); }, QStringLiteral("Print charts")},
        {"print a parameter", [&] { return w.PrintButton(1)->text(); }, QStringLiteral("Print")},
        {"chart name", [&] { return w.TransientChart()->accessibleName(); },
         QStringLiteral("Transient response")},
        {"time axis", [&] { return w.TransientChart()->xAxis->label(); },
         QStringLiteral("Iteration")},
        {"output axis", [&] { return w.TransientChart()->yAxis->label(); },
         QStringLiteral("Output")},
        {"plant series", [&] { return w.PlantOutputSeries()->name(); }, QStringLiteral("Plant")},
        {"model series", [&] { return w.ModelOutputSeries()->name(); }, QStringLiteral("Model")},
        {"error series", [&] { return w.ErrorSeries()->name(); }, QStringLiteral("Error")},
        {"plant parameter", [&] { return w.PlantThetaSeries(1)->name(); },
         QStringLiteral("TETAplant")},
        {"model parameter", [&] { return w.ModelThetaSeries(1)->name(); },
         QStringLiteral("TETAmodel")},
        {"comparison caption", [&] { return w.ComparisonCaption()->text(); },
         QStringLiteral("Parameter values at iteration 300:")},
        {"comparison headers",
         [&] {
           // Row 0 of the comparison grid holds the headers, and the first four columns are joined
           // with '|' into one string to compare.
           QStringList headers;
           for (int c = 0; c < 4; ++c) headers << w.ComparisonGrid()->item(0, c)->text();
           return headers.join(QLatin1Char('|'));
         },
         QStringLiteral("Parameter No.|TETAmodel|TETAplant|deltaTETA")},
        {"comparison grid", [&] { return w.ComparisonGrid()->accessibleName(); },
         QStringLiteral("Parameter comparison")},
        {"convergence chart", [&] { return w.ConvergenceChart()->accessibleName(); },
         QStringLiteral("Relative parameter error")},
        {"convergence axis", [&] { return w.ConvergenceChart()->yAxis->label(); },
         QStringLiteral("rel. error")},
        {"convergence series", [&] { return w.RelativeErrorSeries()->name(); },
         QStringLiteral("‖θmodel − θplant‖ / ‖θplant‖")},
        {"whole run", [&] { return bar->WholeRunButton()->text(); }, QStringLiteral("Whole run")},
        {"start", [&] { return bar->StartButton()->text(); }, QStringLiteral("Start")},
        {"end", [&] { return bar->EndButton()->text(); }, QStringLiteral("End")},
        {"save CSV", [&] { return bar->SaveCsvButton()->text(); }, QStringLiteral("Save CSV…")},
        {"run-end scale", [&] { return bar->RunEndScale()->text(); },
         QStringLiteral("Scale to the end of the run")},
        {"error scale",
         [&] {
           QStringList items;
           for (int i = 0; i < bar->ErrorScale()->count(); ++i) {
             items << bar->ErrorScale()->itemText(i);
           }
           return items.join(QLatin1Char('|'));
         },
         QStringLiteral("shared with the outputs|own, on the right|own, logarithmic")},
        {"view", [&] { return bar->ViewLabel()->text(); },
         QStringLiteral("iterations 0–300 of 301")},
    });
    // Saved here and checked once the run has returned, beside the driver's own result.
    russian = RussianTexts(&w);
    // Every page shown once: the view bar follows the page.
    for (int page = 0; page < w.Pages()->count(); ++page) {
      w.Pages()->setCurrentIndex(page);
      russianOnPages << RussianTexts(bar);
      // The whole client area, also the part the restored window scrolls to.
      Snapshot(w.findChild<QWidget*>(QStringLiteral("Content")),
               QStringLiteral("results-page%1").arg(page));
    }
    // Closing the results window ends its modal loop, and with it the run.
    ModalDriver::ClickButton(modal, QStringLiteral("Close"));
  });
  driver.Start();
  // The three actions above are played as the run opens its modal windows.
  EXPECT_TRUE(ExecuteGuarded());
  // Seen() lists the windows the driver met, printed when not every expected action was played.
  EXPECT_TRUE(driver.Done()) << qPrintable(Joined(driver.Seen()));
  EXPECT_TRUE(russian.isEmpty()) << qPrintable(Joined(russian));
  EXPECT_TRUE(russianOnPages.isEmpty()) << qPrintable(Joined(russianOnPages));
}

TEST_F(EnglishTextsTest, ComparisonDialogProgressAndWindow) {
  DefineSecondOrderPlant();
  SetModel(3, 2);
  // The dialog's texts are checked while it is still closed, before the comparison uses it.
  CheckTexts({
      {"dialog caption", [&] { return dialog.windowTitle(); },
       QStringLiteral("Comparison of estimation methods")},
      {"first method", [&] { return dialog.MethodCheck(0)->text(); },
       QStringLiteral("RECURSIVE LEAST SQUARES")},
      {"last method", [&] { return dialog.MethodCheck(7)->text(); },
       QStringLiteral("SIGN ALGORITHM")},
      {"coefficient field", [&] { return dialog.CoefficientField(3)->accessibleName(); },
       QStringLiteral("GRADIENT (QUADRATIC LOSS)")},
      {"new seed", [&] { return ButtonText(&dialog, "NewSeedButton"); }, QStringLiteral("New")},
  });
  const QStringList dialogRussian = RussianTexts(&dialog);
  EXPECT_TRUE(dialogRussian.isEmpty()) << qPrintable(Joined(dialogRussian));
  Snapshot(&dialog, QStringLiteral("compare-dialog"));
  // The eight names as the menu shows them.
  const char* const methods[] = {"RECURSIVE LEAST SQUARES",
                                 "STOCHASTIC APPROXIMATION",
                                 "KACZMARZ METHOD",
                                 "GRADIENT (QUADRATIC LOSS)",
                                 "GRADIENT (ABSOLUTE LOSS)",
                                 "SIMPLIFIED (QUADRATIC LOSS)",
                                 "SIMPLIFIED (ABSOLUTE LOSS)",
                                 "SIGN ALGORITHM"};
  // The captions must match the English menu names index by index, for all eight methods.
  for (int method = 0; method < 8; ++method) {
    EXPECT_EQ(MethodCaptions::Caption(Method(method)), QLatin1String(methods[method]));
  }

  // Least squares and a gradient step so large that its estimates overflow.
  auto compare = [](const QString& observations) {
    return [observations](QWidget* modal) {
      auto* d = qobject_cast<CompareDialog*>(modal);
      ASSERT_NE(d, nullptr);
      for (int method = 0; method < static_cast<int>(MethodTable::kCount); ++method) {
        // Every method is set explicitly, so no tick left from an earlier use of the dialog
        // carries over.
        d->MethodCheck(method)->setChecked(method == 0 || method == 3);
      }
      ModalDriver::TypeInto(modal, QStringLiteral("Coefficient0"), QStringLiteral("1000"));
      ModalDriver::TypeInto(modal, QStringLiteral("Coefficient3"), QStringLiteral("1E6"));
      ModalDriver::TypeInto(modal, QStringLiteral("Observations"), observations);
      ModalDriver::TypeInto(modal, QStringLiteral("Seed"), QStringLiteral("7"));
      ModalDriver::PressEnter(modal);
    };
  };

  // The progress window, shown at once and cancelled.
  QString progressTitle;
  QString progressLabel;
  // With zero delay the progress window appears at once, and 1000000 observations keep the run
  // going long enough for the window to be caught and cancelled.
  comparison.SetProgressDelay(0);
  ModalDriver cancelled;
  cancelled.Expect(compare(QStringLiteral("1000000")));
  cancelled.Expect([&](QWidget* modal) {
    auto* progress = qobject_cast<QProgressDialog*>(modal);
    ASSERT_NE(progress, nullptr);
    progressTitle = progress->windowTitle();
    progressLabel = progress->labelText();
    Snapshot(progress, QStringLiteral("comparison-progress"));
    ModalDriver::ClickButton(modal, QStringLiteral("Cancel"));
  });
  cancelled.Start(30000);
  // The cancelled comparison is expected to come through Guard with true.
  EXPECT_TRUE(ErrorBox::Guard(nullptr, [this] { comparison.Execute(); }));
  EXPECT_TRUE(cancelled.Done()) << qPrintable(Joined(cancelled.Seen()));
  EXPECT_EQ(progressTitle, QStringLiteral("Comparison of estimation methods"));
  // 1000000 observations plus iteration 0 make 1000001 iterations per method, and two methods are
  // ticked, hence "2 × 1000001".
  EXPECT_EQ(progressLabel, QStringLiteral("Comparing methods: 2 × 1000001 iterations…"));

  // A 60-second delay keeps the progress window from appearing during the short 200-observation
  // run, so the next modal window is the comparison window itself.
  comparison.SetProgressDelay(60000);
  QStringList russian;
  ModalDriver driver;
  driver.Expect(compare(QStringLiteral("200")));
  driver.Expect([&](QWidget* modal) {
    EXPECT_EQ(modal, &window);
    QTableWidget* table = window.Table();
    // One row for each ticked method: least squares first, then the gradient with the step of 1E6.
    ASSERT_EQ(table->rowCount(), 2);
    auto header = [table](int column) { return table->horizontalHeaderItem(column)->text(); };
    // The "200" in the headers is the number of observations typed into the dialog.
    CheckTexts({
        {"caption", [&] { return window.windowTitle(); },
         QStringLiteral("COMPARISON OF ESTIMATION METHODS")},
        {"method header", [&] { return header(MethodComparisonWindow::kMethodColumn); },
         QStringLiteral("Method")},
        {"coefficient header", [&] { return header(MethodComparisonWindow::kCoefficientColumn); },
         QStringLiteral("ALPHA / GAMMA")},
        {"squared error header",
         [&] { return header(MethodComparisonWindow::kSquaredErrorColumn); },
         QStringLiteral("Squared error\nat iteration 200")},
        {"parameter error header",
         [&] { return header(MethodComparisonWindow::kParameterErrorColumn); },
         QStringLiteral("Rel. parameter error\nat iteration 200")},
        {"10 % header", [&] { return header(MethodComparisonWindow::kCoarseColumn); },
         QStringLiteral("Below 10 %\nfrom iteration")},
        {"1 % header", [&] { return header(MethodComparisonWindow::kFineColumn); },
         QStringLiteral("Below 1 %\nfrom iteration")},
        {"time header", [&] { return header(MethodComparisonWindow::kTimeColumn); },
         QStringLiteral("Time, s")},
        {"message header", [&] { return header(MethodComparisonWindow::kMessageColumn); },
         QStringLiteral("Message")},
        {"first row", [&] { return table->item(0, MethodComparisonWindow::kMethodColumn)->text(); },
         QStringLiteral("RECURSIVE LEAST SQUARES")},
        {"table name", [&] { return table->accessibleName(); },
         QStringLiteral("Comparison results")},
        {"output chart", [&] { return window.OutputErrorChart()->accessibleName(); },
         QStringLiteral("Output error by method")},
        {"output axis", [&] { return window.OutputErrorChart()->yAxis->label(); },
         QStringLiteral("|y − ym|")},
        {"iteration axis", [&] { return window.OutputErrorChart()->xAxis->label(); },
         QStringLiteral("Iteration")},
        {"parameter chart", [&] { return window.ParameterErrorChart()->accessibleName(); },
         QStringLiteral("Relative parameter error")},
        {"parameter axis", [&] { return window.ParameterErrorChart()->yAxis->label(); },
         QStringLiteral("‖θm − θp‖ / ‖θp‖")},
        {"series", [&] { return window.OutputErrorChart()->graph(0)->name(); },
         QStringLiteral("GRADIENT (QUADRATIC LOSS)")},
        {"copy", [&] { return ButtonText(&window, "CopyTableButton"); },
         QStringLiteral("Copy table")},
        {"repeat", [&] { return window.RepeatButton()->text(); },
         QStringLiteral("Repeat the selected method in “RUN”…")},
        {"close", [&] { return ButtonText(&window, "CloseButton"); }, QStringLiteral("Close")},
        {"log scale", [&] { return ButtonText(&window, "OutputLogCheck"); },
         QStringLiteral("Logarithmic scale")},
        {"print", [&] { return ButtonText(&window, "OutputPrintButton"); },
         QStringLiteral("Print")},
    });
    // The overflowing run: the engine's message with the iteration it failed at.
    const QString message = table->item(1, MethodComparisonWindow::kMessageColumn)->text();
    // Row 1 is the gradient run. Its message must be exactly the overflow text followed by an
    // iteration number, anchored at both ends.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Floating point overflow \\(iteration \\d+\\)$"))
                    .match(message)
                    .hasMatch())
        << qPrintable(message);
    russian = RussianTexts(&window);
    Snapshot(&window, QStringLiteral("comparison-window"));
    ModalDriver::ClickButton(modal, QStringLiteral("Close"));
  });
  driver.Start(30000);
  EXPECT_TRUE(ErrorBox::Guard(nullptr, [this] { comparison.Execute(); }));
  EXPECT_TRUE(driver.Done()) << qPrintable(Joined(driver.Seen()));
  EXPECT_TRUE(russian.isEmpty()) << qPrintable(Joined(russian));
}

TEST_F(EnglishTextsTest, ErrorMessagesOfEachCommand) {
  // No plant is defined yet, so both commands throw before opening any window and no driver is
  // needed.
  const QString noPlant = Thrown([this] { command.Execute(); });
  const QString noPlantToCompare = Thrown([this] { comparison.Execute(); });

  DefineFirstOrderPlant();
  SetModel(2, 1);
  // Order 2 with coefficients computed for order 1 stands for a new order whose plant dialog was
  // cancelled. The order is reset right after, so the next run sees a consistent plant.
  state.setup.PlantOrder = 2;  // a new order taken, its plant dialog cancelled
  const QString staleCoefficients = Thrown([this] { command.Execute(); });
  state.setup.PlantOrder = 1;

  ModalDriver driver;
  // 1000001 is one more than the limit given in the message, so the run throws once this first
  // prompt is answered.
  driver.Expect(Answer(QStringLiteral("1000001")));
  driver.Start();
  const QString tooManyRun = Thrown([this] { command.Execute(); });
  EXPECT_TRUE(driver.Done());

  // With every method unticked, Choices() has nothing to return and throws. Then -1, outside the
  // range 0 to 4294967295, makes Seed() throw.
  for (int method = 0; method < static_cast<int>(MethodTable::kCount); ++method) {
    dialog.MethodCheck(method)->setChecked(false);
  }
  const QString noMethod = Thrown([this] { dialog.Choices(); });
  dialog.SeedField()->setText(QStringLiteral("-1"));
  const QString badSeed = Thrown([this] { dialog.Seed(); });

  // No run has been made in this test, so writing the CSV file throws.
  const QString noRun = Thrown([this] { resultsWindow.WriteCsv(QStringLiteral("unused.csv")); });
  // CUPS_SERVER points nowhere in these tests: there is no default printer.
  const QString noPrinter =
      Thrown([this] { resultsWindow.Printer().Print(*resultsWindow.TransientChart(), {}); });

  // The file is placed in a folder that does not exist inside the temporary directory, so it
  // cannot be opened for writing.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString unwritable = dir.filePath(QStringLiteral("missing/run.csv"));
  const QString csvRefused = Thrown([&] { RunCsvFile(state, 1).Save(unwritable); });

  const struct {
    const char* what;
    QString shown;
    QString english;
  } cases[] = {
      {"run without a plant", noPlant,
       QStringLiteral("The plant is not set. First set the plant with the “PLANT” command, then "
                      "repeat “RUN”.")},
      {"comparison without a plant", noPlantToCompare,
       QStringLiteral("The plant is not set. First set the plant with the “PLANT” command, then "
                      "repeat the comparison.")},
      {"coefficients of another order", staleCoefficients,
       QStringLiteral("The plant coefficients are not computed for order 2. Set the plant again "
                      "with the “PLANT” command, then repeat “RUN”.")},
      {"too many observations", tooManyRun,
       QStringLiteral("The number of observations must not exceed 1000000: the charts keep every "
                      "point")},
      {"no method ticked", noMethod, QStringLiteral("Select at least one method to compare")},
      {"seed out of range", badSeed,
       QStringLiteral("'-1': the random seed must be an integer from 0 to 4294967295")},
      {"CSV without a run", noRun, QStringLiteral("No run to write to CSV")},
      {"no printer", noPrinter, QStringLiteral("There is no default printer currently selected")},
  };
  // Every message must match its English text exactly, each under its own trace.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.shown, c.english);
  }
  // The reason is the file system's own text.
  const QString prefix = QStringLiteral("Could not write the file “%1”: ").arg(unwritable);
  // Only the prefix is fixed. The reason after it comes from the file system, so it is only
  // required to be present.
  EXPECT_TRUE(csvRefused.startsWith(prefix) && csvRefused.size() > prefix.size())
      << qPrintable(csvRefused);
}

// The search for Russian texts finds them: the same windows in Russian.
TEST(RussianTextsSearch, FindsTheRussianTextsOfTheWindows) {
  // No fixture installs English here, so the assertion confirms that Russian is in effect before
  // the windows are built.
  ASSERT_EQ(Language::Current(), Language::kRussian);
  ResultsWindow results;
  CompareDialog dialog;
  MethodComparisonWindow window;
  // Shows that RussianTexts does find button, tab, axis, series and combo box texts, so the empty
  // results in the English tests mean something.
  const QStringList inResults = RussianTexts(&results);
  EXPECT_TRUE(inResults.contains(QStringLiteral("BitBtn1: Закрыть")))
      << qPrintable(Joined(inResults));
  EXPECT_TRUE(inResults.contains(QStringLiteral("PageControl1: Графики переходных процессов")));
  EXPECT_TRUE(inResults.contains(QStringLiteral("Chart1: Выход")));
  EXPECT_TRUE(inResults.contains(QStringLiteral("Chart1: Объект")));
  EXPECT_TRUE(inResults.contains(QStringLiteral("ErrorScale: своя, справа")));
  const QStringList inDialog = RussianTexts(&dialog);
  EXPECT_TRUE(inDialog.contains(QStringLiteral("CompareDialog: Сравнение методов оценки")))
      << qPrintable(Joined(inDialog));
  EXPECT_TRUE(inDialog.contains(QStringLiteral("MethodCheck2: МЕТОД КАЧМАЖА")));
  const QStringList inWindow = RussianTexts(&window);
  EXPECT_TRUE(
      inWindow.contains(QStringLiteral("ComparisonResults: Результаты "
                                       "сравнения")))
      << qPrintable(Joined(inWindow));
}

}  // namespace
}  // namespace talvira

#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>

#include "ChartPrinter.h"
#include "ExperimentState.h"
#include "OneBasedArray.h"

class QCPGraph;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace talvira {

class ChartViewBar;
class ComparisonTable;
class ResultChart;
class RunCsvFile;

// The results window: the transient-response page, built once, and per run
// one page per plant parameter and the comparison page, built by
// BuildRunPages and released by ReleaseRunPages. Page index i (1..P) holds
// ParameterPage i, index P + 1 the comparison page; the shared click handlers
// find their chart through the selected page's index. After the comparison
// page, at P + 2, the convergence page charts the relative parameter error.
//
// At its restored size the window shows its controls at their designed
// places, and the client area scrolls; larger, the pages, the charts and the
// rows of buttons grow and move with it. Under the close button, the view bar
// acts on the chart of the current page.
class ResultsWindow : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMaxParameters = 7;

  explicit ResultsWindow(QWidget* parent = nullptr);
  ~ResultsWindow() override;

  void ClearTransientChart();
  // n = PlantOrder (0..3): P = 2n + 1 parameter pages and the comparison page.
  void BuildRunPages(int n);
  // Writes the squared final error and the iteration texts and shows the
  // window modally; returns when it is closed.
  void ShowResults(int N, double y, double ym);
  void ReleaseRunPages();

  // The run whose rows "Сохранить CSV…" writes: the state as it started and
  // its seed. Without it the button is disabled.
  void SetRunToSave(const ExperimentState& initial, std::uint32_t seed);
  // Writes that run's CSV file; throws ProgramError when it cannot.
  void SaveCsv(const QString& path);

  // Fixed controls.
  QTabWidget* Pages() const { return pages_; }
  QWidget* TransientPage() const { return transientPage_; }
  ResultChart* TransientChart() const { return transientChart_; }
  QCPGraph* PlantOutputSeries() const { return series_[0]; }
  QCPGraph* ModelOutputSeries() const { return series_[1]; }
  QCPGraph* ErrorSeries() const { return series_[2]; }
  QLabel* ErrorLabel() const { return errorLabel_; }
  QLineEdit* ErrorField() const { return errorField_; }
  QPushButton* CloseButton() const { return closeButton_; }
  ChartViewBar* ViewBar() const { return viewBar_; }

  // Run-time objects; valid between BuildRunPages and ReleaseRunPages.
  int ParameterCount() const { return parameterCount_; }
  QWidget* ParameterPage(int i) const { return runPages_[i]; }
  ResultChart* ParameterChart(int i) const { return charts_[i]; }
  QCPGraph* ObjectThetaSeries(int i) const { return objectSeries_[i]; }
  QCPGraph* ModelThetaSeries(int i) const { return modelSeries_[i]; }
  QPushButton* PrintButton(int i) const { return printButtons_[i]; }
  QPushButton* BitmapButton(int i) const { return bitmapButtons_[i]; }
  QPushButton* MetafileButton(int i) const { return metafileButtons_[i]; }
  ComparisonTable* ComparisonGrid() const { return comparisonGrid_; }
  QLabel* ComparisonCaption() const { return comparisonCaption_; }
  QPushButton* ComparisonCopyButton() const { return comparisonCopyButton_; }
  QWidget* ConvergencePage() const { return convergencePage_; }
  ResultChart* ConvergenceChart() const { return convergenceChart_; }
  QCPGraph* RelativeErrorSeries() const { return relativeErrorSeries_; }

  ChartPrinter& Printer() { return printer_; }

  // The seed of the run shown, and "Повторить с тем же зерном", which closes
  // the window asking its run to be made again with that seed.
  void ShowSeed(std::uint32_t seed);
  QLabel* SeedLabel() const { return seedLabel_; }
  QPushButton* RepeatButton() const { return repeatButton_; }
  // Whether the window was closed by the repeat button; clears the request.
  bool TakeRepeatRequest();

 protected:
  // F1: the help on this window.
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The buttons of the transient page act on its chart; those of a parameter
  // page on the selected page's chart.
  void printChart();
  void copyChartBitmap();
  void copyChartVector();
  void printParameterChart();
  void copyParameterChartBitmap();
  void copyParameterChartVector();
  void copyComparisonTable();
  void saveCsv();
  void pageChanged(int index);

  using ClickHandler = void (ResultsWindow::*)();

  QWidget* BuildContent();
  void BuildTransientPage();
  QPushButton* AddButton(QWidget* parent, const QString& name, const QString& caption, QRect rect);
  void BuildParameterPage(int i);
  void BuildConvergencePage();
  // Places every control for a content area of this size (at least the
  // designed one).
  void LayOut(QSize content);
  void LayOutChartPage(ResultChart* chart, int chartLeft, int chartTop,
                       std::initializer_list<QPushButton*> buttons);
  // Gives a run-time button the click handler of its hidden template.
  void TakeOverClick(QPushButton* button, ClickHandler handler);
  ResultChart* SelectedParameterChart() const;
  void BuildSeedControls(QWidget* content);

  QTabWidget* pages_ = nullptr;
  QWidget* transientPage_ = nullptr;
  ResultChart* transientChart_ = nullptr;
  QCPGraph* series_[3] = {};
  QLabel* errorLabel_ = nullptr;
  QLineEdit* errorField_ = nullptr;
  QPushButton* printButton_ = nullptr;
  QPushButton* bitmapButton_ = nullptr;
  QPushButton* vectorButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  QWidget* content_ = nullptr;
  ChartViewBar* viewBar_ = nullptr;
  std::unique_ptr<RunCsvFile> runToSave_;

  // Click bindings of the hidden templates Button4..Button7; Button7's copies
  // the comparison table.
  ClickHandler parameterPrintHandler_ = &ResultsWindow::printParameterChart;
  ClickHandler parameterBitmapHandler_ = &ResultsWindow::copyParameterChartBitmap;
  ClickHandler parameterVectorHandler_ = &ResultsWindow::copyParameterChartVector;
  ClickHandler comparisonCopyHandler_ = &ResultsWindow::copyComparisonTable;

  int parameterCount_ = 0;
  OneBasedArray<QWidget*, kMaxParameters + 1> runPages_;
  OneBasedArray<ResultChart*, kMaxParameters> charts_;
  OneBasedArray<QCPGraph*, kMaxParameters> objectSeries_;
  OneBasedArray<QCPGraph*, kMaxParameters> modelSeries_;
  OneBasedArray<QPushButton*, kMaxParameters + 1> printButtons_;
  OneBasedArray<QPushButton*, kMaxParameters + 1> bitmapButtons_;
  OneBasedArray<QPushButton*, kMaxParameters + 1> metafileButtons_;
  ComparisonTable* comparisonGrid_ = nullptr;
  QLabel* comparisonCaption_ = nullptr;
  QPushButton* comparisonCopyButton_ = nullptr;
  QWidget* convergencePage_ = nullptr;
  ResultChart* convergenceChart_ = nullptr;
  QCPGraph* relativeErrorSeries_ = nullptr;
  QPushButton* convergenceButtons_[3] = {};

  ChartPrinter printer_;

  QLabel* seedLabel_ = nullptr;
  QPushButton* repeatButton_ = nullptr;
  bool repeatRequested_ = false;
};

}  // namespace talvira

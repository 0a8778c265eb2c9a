#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>

#include "ChartPictureSaver.h"
#include "ChartPrinter.h"
#include "OneBasedArray.h"

class QCPGraph;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace talvira {

class ChartPage;
class ChartViewBar;
class ComparisonTable;
class ResultChart;
class RunCollector;
class RunCsvFile;

// The results window: the transient-response page, built once, and per run
// one page per plant parameter and the comparison page, built by
// BuildRunPages and released by ReleaseRunPages. Page index i (1..P) holds
// ParameterPage i, index P + 1 the comparison page. After the comparison
// page, at P + 2, the convergence page charts the relative parameter error.
// Each chart page's buttons act on its own chart.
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

  // Shows a finished run made with `seed` modally, and returns when the
  // window is closed: its points in the charts, the parameters of its last
  // iteration in the table, the squared final error, the iteration texts and
  // the seed. "Сохранить CSV…" repeats the run from its start. The pages of
  // the run are released again before it returns.
  void ShowRun(const RunCollector& run, std::uint32_t seed);

  // The pages of a run, without a run: n = PlantOrder (0..3), P = 2n + 1
  // parameter pages, the comparison page and the convergence page.
  void BuildRunPages(int n);
  void ReleaseRunPages();

  // Writes the CSV file of the run shown; throws ProgramError when it cannot.
  void WriteCsv(const QString& path);

  // Fixed controls.
  QTabWidget* Pages() const { return pages_; }
  QWidget* TransientPage() const;
  ResultChart* TransientChart() const;
  QCPGraph* PlantOutputSeries() const { return series_[0]; }
  QCPGraph* ModelOutputSeries() const { return series_[1]; }
  QCPGraph* ErrorSeries() const { return series_[2]; }
  QLabel* ErrorLabel() const { return errorLabel_; }
  QLineEdit* ErrorField() const { return errorField_; }
  QPushButton* CloseButton() const { return closeButton_; }
  ChartViewBar* ViewBar() const { return viewBar_; }

  // Run-time objects; valid between BuildRunPages and ReleaseRunPages.
  int ParameterCount() const { return parameterCount_; }
  QWidget* ParameterPage(int i) const;
  ResultChart* ParameterChart(int i) const;
  QCPGraph* PlantThetaSeries(int i) const { return plantSeries_[i]; }
  QCPGraph* ModelThetaSeries(int i) const { return modelSeries_[i]; }
  QPushButton* PrintButton(int i) const;
  QPushButton* BitmapButton(int i) const;
  QPushButton* MetafileButton(int i) const;
  ComparisonTable* ComparisonGrid() const { return comparisonGrid_; }
  QLabel* ComparisonCaption() const { return comparisonCaption_; }
  QPushButton* ComparisonCopyButton() const { return comparisonCopyButton_; }
  QWidget* ConvergencePage() const;
  ResultChart* ConvergenceChart() const;
  QCPGraph* RelativeErrorSeries() const { return relativeErrorSeries_; }

  ChartPrinter& Printer() { return printer_; }
  // "Сохранить рисунок…" of every page; it remembers its folder and PNG size
  // in the settings once told where they are.
  ChartPictureSaver& PictureSaver() { return pictureSaver_; }

  // The seed of the run shown, and "Повторить с тем же зерном", which closes
  // the window asking its run to be made again with that seed.
  QLabel* SeedLabel() const { return seedLabel_; }
  QPushButton* RepeatButton() const { return repeatButton_; }
  // Whether the window was closed by the repeat button; clears the request.
  bool TakeRepeatRequest();

 protected:
  // F1: the help on this window.
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void copyComparisonTable();
  void saveCsv();
  void pageChanged(int index);

  QWidget* BuildContent();
  void BuildTransientPage();
  void BuildComparisonPage();
  void BuildConvergencePage();
  void BuildSeedControls(QWidget* content);
  // The series, the table, the texts and the seed of a run.
  void Fill(const RunCollector& run, std::uint32_t seed);
  // Opens maximised and modal; returns when closed.
  void ShowModal();
  // Places every control for a content area of this size (at least the
  // designed one).
  void LayOut(QSize content);

  QTabWidget* pages_ = nullptr;
  ChartPage* transientPage_ = nullptr;
  QCPGraph* series_[3] = {};
  QLabel* errorLabel_ = nullptr;
  QLineEdit* errorField_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  QWidget* content_ = nullptr;
  ChartViewBar* viewBar_ = nullptr;
  std::unique_ptr<RunCsvFile> runToSave_;

  int parameterCount_ = 0;
  OneBasedArray<ChartPage*, kMaxParameters> parameterPages_;
  OneBasedArray<QCPGraph*, kMaxParameters> plantSeries_;
  OneBasedArray<QCPGraph*, kMaxParameters> modelSeries_;
  QWidget* comparisonPage_ = nullptr;
  ComparisonTable* comparisonGrid_ = nullptr;
  QLabel* comparisonCaption_ = nullptr;
  QPushButton* comparisonCopyButton_ = nullptr;
  ChartPage* convergencePage_ = nullptr;
  QCPGraph* relativeErrorSeries_ = nullptr;

  ChartPrinter printer_;
  ChartPictureSaver pictureSaver_;

  QLabel* seedLabel_ = nullptr;
  QPushButton* repeatButton_ = nullptr;
  bool repeatRequested_ = false;
};

}  // namespace talvira

#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace talvira {

class ResultChart;

// The strip under the results window's pages: which iterations the chart of
// the current page shows, buttons that turn it to the whole run, its opening
// view or its end, and a line on what the mouse does. The window adds the
// controls that only some pages use and shows them with their pages.
class ChartViewBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 86;

  explicit ChartViewBar(QWidget* parent);

  // The chart the buttons act on; null on a page without a chart.
  void SetChart(ResultChart* chart);
  ResultChart* Chart() const;
  // The controls of one kind of page: the error scale and the CSV file on the
  // transient page, the run-end scale on the parameter pages.
  void ShowPageControls(bool transientPage, bool parameterPage);

  QLabel* ViewLabel() const { return viewLabel_; }
  QPushButton* WholeRunButton() const { return wholeRunButton_; }
  QPushButton* StartButton() const { return startButton_; }
  QPushButton* EndButton() const { return endButton_; }
  // Parameter charts: value axis fitted to the last 90 % of the run.
  QCheckBox* RunEndScale() const { return runEndScale_; }
  // Transient chart: where the output error takes its scale from.
  QComboBox* ErrorScale() const { return errorScale_; }
  QPushButton* SaveCsvButton() const { return saveCsvButton_; }
  QLabel* Hint() const { return hint_; }

 private:
  void ShowView();

  QPointer<ResultChart> chart_;
  QMetaObject::Connection viewConnection_;
  QLabel* viewLabel_ = nullptr;
  QPushButton* wholeRunButton_ = nullptr;
  QPushButton* startButton_ = nullptr;
  QPushButton* endButton_ = nullptr;
  QCheckBox* runEndScale_ = nullptr;
  QLabel* errorScaleLabel_ = nullptr;
  QComboBox* errorScale_ = nullptr;
  QPushButton* saveCsvButton_ = nullptr;
  QLabel* hint_ = nullptr;
};

}  // namespace talvira

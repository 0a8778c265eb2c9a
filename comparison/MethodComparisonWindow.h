#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

#include "ChartPictureSaver.h"
#include "ChartPrinter.h"

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableWidget;

namespace talvira {

class ComparisonChart;
class MethodRunner;

// The outcome of a comparison of methods: the output error of every method on
// one chart, the relative parameter error of every method on another, and a
// table with one row per method below them (a splitter shares the height).
// The seed is shown, so any row can be repeated as a single run of "РЕШЕНИЕ".
// The table sorts by any column (failed runs last); the best value of each
// column that ranks the methods is bold with a star. A click on a legend
// entry hides or shows that method on both charts.
class MethodComparisonWindow : public QDialog {
  Q_OBJECT
 public:
  enum Column {
    kMethodColumn,
    kCoefficientColumn,
    kSquaredErrorColumn,
    kTailErrorColumn,
    kParameterErrorColumn,
    kMeanParameterErrorColumn,
    kCoarseColumn,
    kFineColumn,
    kTimeColumn,
    kMessageColumn,
    kColumnCount
  };
  static const QString kNever;

  explicit MethodComparisonWindow(QWidget* parent = nullptr);

  // Fills the charts and the table from a finished comparison with series;
  // the coefficients as they were typed, in the order of the runs. The
  // series move from the outcomes into the charts.
  void Fill(MethodRunner& runner, const QStringList& coefficientTexts);
  // Shows the window modally with the geometry given (saveGeometry), else
  // maximised; returns when it is closed.
  void ShowModal(const QByteArray& geometry = QByteArray());
  // Ticks the charts' "Логарифмическая шкала".
  void SetLogarithmic(bool outputChart, bool parameterChart);
  // Lets go of the series and the rows of the last comparison.
  void Clear();

  // Called with the selected row's run when the user asks to repeat it.
  void SetRepeatHandler(std::function<void(int row)> handler) { repeat_ = std::move(handler); }

  ComparisonChart* OutputErrorChart() const { return outputChart_; }
  ComparisonChart* ParameterErrorChart() const { return parameterChart_; }
  QTableWidget* Table() const { return table_; }
  QSplitter* Splitter() const { return splitter_; }
  // The run (its index in the comparison) shown in a row of the table, as
  // sorted now; -1 for none.
  int RunOfRow(int row) const;
  // Whether a cell holds its column's best value.
  bool IsBest(int row, int column) const;
  QLineEdit* SeedField() const { return seedField_; }
  QPushButton* RepeatButton() const { return repeatButton_; }
  ChartPrinter& Printer() { return printer_; }
  ChartPictureSaver& PictureSaver() { return pictureSaver_; }

  // The table as tab-separated text with a header line, and as HTML.
  QString TableText() const;
  QString TableHtml() const;
  void CopyTable() const;

 protected:
  // F1: the help on this window.
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* ChartPanel(ComparisonChart* chart, bool logarithmic, const char* name);
  // A cell; `key` is what it sorts by (NaN: no number, after the numbers).
  void SetCell(int row, int column, const QString& text, std::optional<double> key = {});
  // Marks the smallest value of each column that ranks the methods.
  void MarkBest();
  void ToggleSeries(int index);
  // The table as high as its rows need, the charts the rest but at least
  // their smallest height; until the user moves the splitter.
  void FitSplit();

  QLineEdit* seedField_ = nullptr;
  ComparisonChart* outputChart_ = nullptr;
  ComparisonChart* parameterChart_ = nullptr;
  QCheckBox* outputLog_ = nullptr;
  QCheckBox* parameterLog_ = nullptr;
  QSplitter* splitter_ = nullptr;
  bool splitMoved_ = false;
  QTableWidget* table_ = nullptr;
  QPushButton* repeatButton_ = nullptr;
  std::function<void(int)> repeat_;
  ChartPrinter printer_;
  ChartPictureSaver pictureSaver_;
};

}  // namespace talvira

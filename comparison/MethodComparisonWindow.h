#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "ChartPictureSaver.h"
#include "ChartPrinter.h"

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace talvira {

class ComparisonChart;
class MethodRunner;

// The outcome of a comparison of methods: the output error of every method on
// one chart, the relative parameter error of every method on another, and a
// table with one row per method. The seed is shown, so any row can be
// repeated as a single run of "РЕШЕНИЕ".
class MethodComparisonWindow : public QDialog {
  Q_OBJECT
 public:
  enum Column {
    kMethodColumn,
    kCoefficientColumn,
    kSquaredErrorColumn,
    kParameterErrorColumn,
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
  // Shows the window modally; returns when it is closed.
  void ShowModal();
  // Lets go of the series and the rows of the last comparison.
  void Clear();

  // Called with the selected row's run when the user asks to repeat it.
  void SetRepeatHandler(std::function<void(int row)> handler) { repeat_ = std::move(handler); }

  ComparisonChart* OutputErrorChart() const { return outputChart_; }
  ComparisonChart* ParameterErrorChart() const { return parameterChart_; }
  QTableWidget* Table() const { return table_; }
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

 private:
  QWidget* ChartPanel(ComparisonChart* chart, bool logarithmic, const char* name);
  void SetCell(int row, int column, const QString& text);

  QLineEdit* seedField_ = nullptr;
  ComparisonChart* outputChart_ = nullptr;
  ComparisonChart* parameterChart_ = nullptr;
  QTableWidget* table_ = nullptr;
  QPushButton* repeatButton_ = nullptr;
  std::function<void(int)> repeat_;
  ChartPrinter printer_;
  ChartPictureSaver pictureSaver_;
};

}  // namespace talvira

#pragma once

#include <QDialog>

#include "ChartPrinter.h"
#include "OneBasedArray.h"

class QCPGraph;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace talvira {

class ComparisonTable;
class ResultChart;

// The results window: the transient-response page, built once, and per run
// one page per plant parameter and the comparison page, built by
// BuildRunPages and released by ReleaseRunPages. Page index i (1..P) holds
// ParameterPage i, index P + 1 the comparison page; the shared click handlers
// find their chart through the selected page's index.
class TForm11 : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMaxParameters = 7;

  explicit TForm11(QWidget* parent = nullptr);

  void ClearTransientChart();
  // n = PlantOrder (0..3): P = 2n + 1 parameter pages and the comparison page.
  void BuildRunPages(int n);
  // Writes the squared final error and the iteration texts and shows the
  // window modally; returns when it is closed.
  void ShowResults(int N, double y, double ym);
  void ReleaseRunPages();

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();

  // Fixed controls.
  QTabWidget* PageControl1() const { return pageControl1_; }
  QWidget* TabSheet1() const { return tabSheet1_; }
  ResultChart* Chart1() const { return chart1_; }
  QCPGraph* Series1() const { return series_[0]; }
  QCPGraph* Series2() const { return series_[1]; }
  QCPGraph* Series3() const { return series_[2]; }
  QLabel* StaticText1() const { return staticText1_; }
  QLineEdit* Edit1() const { return edit1_; }
  QPushButton* BitBtn1() const { return bitBtn1_; }

  // Run-time objects; valid between BuildRunPages and ReleaseRunPages.
  int ParameterCount() const { return parameterCount_; }
  QWidget* ParameterPage(int i) const { return pages_[i]; }
  ResultChart* ParameterChart(int i) const { return charts_[i]; }
  QCPGraph* ObjectThetaSeries(int i) const { return objectSeries_[i]; }
  QCPGraph* ModelThetaSeries(int i) const { return modelSeries_[i]; }
  QPushButton* PrintButton(int i) const { return printButtons_[i]; }
  QPushButton* BitmapButton(int i) const { return bitmapButtons_[i]; }
  QPushButton* MetafileButton(int i) const { return metafileButtons_[i]; }
  ComparisonTable* ComparisonGrid() const { return comparisonGrid_; }
  QLabel* ComparisonCaption() const { return comparisonCaption_; }
  QPushButton* ComparisonCopyButton() const { return comparisonCopyButton_; }

  ChartPrinter& Printer() { return printer_; }

 private:
  using ClickHandler = void (TForm11::*)();

  QWidget* BuildContent();
  void BuildTransientPage();
  QPushButton* AddButton(QWidget* parent, const QString& name, const QString& caption, QRect rect);
  void BuildParameterPage(int i);
  // Gives a run-time button the click handler of its hidden template.
  void TakeOverClick(QPushButton* button, ClickHandler handler);
  ResultChart* SelectedParameterChart() const;

  QTabWidget* pageControl1_ = nullptr;
  QWidget* tabSheet1_ = nullptr;
  ResultChart* chart1_ = nullptr;
  QCPGraph* series_[3] = {};
  QLabel* staticText1_ = nullptr;
  QLineEdit* edit1_ = nullptr;
  QPushButton* button1_ = nullptr;
  QPushButton* button2_ = nullptr;
  QPushButton* button3_ = nullptr;
  QPushButton* bitBtn1_ = nullptr;

  // Click bindings of the hidden templates Button4..Button7; Button7 has none.
  ClickHandler button4Handler_ = &TForm11::Button4Click;
  ClickHandler button5Handler_ = &TForm11::Button5Click;
  ClickHandler button6Handler_ = &TForm11::Button6Click;
  ClickHandler button7Handler_ = nullptr;

  int parameterCount_ = 0;
  OneBasedArray<QWidget*, kMaxParameters + 1> pages_;
  OneBasedArray<ResultChart*, kMaxParameters> charts_;
  OneBasedArray<QCPGraph*, kMaxParameters> objectSeries_;
  OneBasedArray<QCPGraph*, kMaxParameters> modelSeries_;
  OneBasedArray<QPushButton*, kMaxParameters + 1> printButtons_;
  OneBasedArray<QPushButton*, kMaxParameters + 1> bitmapButtons_;
  OneBasedArray<QPushButton*, kMaxParameters + 1> metafileButtons_;
  ComparisonTable* comparisonGrid_ = nullptr;
  QLabel* comparisonCaption_ = nullptr;
  QPushButton* comparisonCopyButton_ = nullptr;

  ChartPrinter printer_;
};

}  // namespace talvira

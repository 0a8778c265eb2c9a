#pragma once

#include "QCustomPlotInclude.h"

namespace talvira {

// A chart of the comparison window: one line per method over the iterations,
// the legend in rows above the plotting area. The value axis can be switched
// to a logarithmic scale. Mouse, as in the results window: left drag zooms
// into the dragged rectangle (dragging up and to the left shows every point
// again, as does a double click), right drag scrolls, the wheel zooms; a
// click on a legend entry asks to hide or show that series.
class ComparisonChart : public QCustomPlot {
  Q_OBJECT
 public:
  // The smallest height of the plotting area, so that a small screen still
  // shows the lines apart.
  static constexpr int kMinimumHeight = 300;

  ComparisonChart(const QString& accessibleName, const QString& valueTitle, QWidget* parent);

  // The colour of the method's line, fixed per method so both charts agree:
  // the ten of Tableau 10, told apart by most colour-blind readers too.
  static QColor MethodColor(int method);

  // A series left out of the range is drawn but does not set the scales: a
  // diverged run would squash every other line onto the axis.
  QCPGraph* AddSeries(const QString& title, int method, bool inRange = true);
  // The legend lists the series in this order, whatever order they are drawn in.
  void SetLegendOrder(const QList<QCPGraph*>& series);
  void ClearSeries();
  void SetLogarithmic(bool logarithmic);
  bool Logarithmic() const;
  // Both axes over every point of every series shown.
  void ShowAll();

  // The series at `index` of the legend order drawn or not; its legend entry
  // stays, greyed while hidden.
  void SetSeriesShown(int index, bool shown);
  bool SeriesShown(int index) const;

 Q_SIGNALS:
  // A click on the legend entry of the series at `index` of the legend order.
  void LegendEntryClicked(int index);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Two legend columns when they fit across the chart, else one.
  void FitLegend();

  QList<QCPGraph*> outOfRange_;
  // The legend entry at a point of the widget; -1 for none.
  int LegendEntryAt(const QPointF& position) const;

  QList<QCPGraph*> order_;
  int pressedEntry_ = -1;
  bool scrolling_ = false;
  QPointF scrollFrom_;
};

}  // namespace talvira

#pragma once

#include "QCustomPlotInclude.h"

namespace talvira {

// A chart of the comparison window: one line per method over the iterations,
// the legend in rows above the plotting area. The value axis can be switched
// to a logarithmic scale. The wheel zooms, dragging pans and a double click
// shows every point again.
class ComparisonChart : public QCustomPlot {
  Q_OBJECT
 public:
  ComparisonChart(const QString& accessibleName, const QString& valueTitle, QWidget* parent);

  // The colour of the method's line, fixed per method so both charts agree.
  static QColor MethodColor(int method);

  // A series left out of the range is drawn but does not set the scales: a
  // diverged run would squash every other line onto the axis.
  QCPGraph* AddSeries(const QString& title, int method, bool inRange = true);
  // The legend lists the series in this order, whatever order they are drawn in.
  void SetLegendOrder(const QList<QCPGraph*>& series);
  void ClearSeries();
  void SetLogarithmic(bool logarithmic);
  bool Logarithmic() const;
  // Both axes over every point of every series.
  void ShowAll();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Two legend columns when they fit across the chart, else one.
  void FitLegend();

  QList<QCPGraph*> outOfRange_;
};

}  // namespace talvira

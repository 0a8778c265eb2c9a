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

  QCPGraph* AddSeries(const QString& title, int method);
  void SetLogarithmic(bool logarithmic);
  bool Logarithmic() const;
  // Both axes over every point of every series.
  void ShowAll();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace talvira

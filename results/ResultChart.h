#pragma once

#include "QCustomPlotInclude.h"

namespace talvira {

// One chart of the results window: the transient-response chart or a parameter
// chart, with their settings. Every point of a run is kept; the chart opens on
// the first 1000 iterations with the value axis scaled to all points.
// Mouse: left drag zooms into the dragged rectangle (dragging up and to the
// left returns to the opening view, as does a double click), right drag
// scrolls, the wheel zooms.
class ResultChart : public QCustomPlot {
  Q_OBJECT
 public:
  enum class Kind { Transient, Parameter };

  // Points shown on the opening view.
  static constexpr int kPointsPerPage = 1000;

  ResultChart(Kind kind, QWidget* parent);

  // A line series attached after those already there (legend order).
  QCPGraph* AddSeries(const QString& title, const QColor& color, int lineWidth);
  void ClearSeries();

  // Value axis over all points of every series, key axis over the first
  // kPointsPerPage points; then a replot is queued.
  void ShowOpeningView();

 protected:
  void draw(QCPPainter* painter) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void ApplyTransientSettings();
  void ApplyParameterSettings();
  void PlaceLegendOnTop(const QFont& font);
  void FitLegend();
  void DrawBevel(QPainter& painter) const;

  int bevelWidth_ = 0;
  bool scrolling_ = false;
  QPointF scrollStart_;
  QCPRange scrollKeyRange_;
  QCPRange scrollValueRange_;
};

}  // namespace talvira

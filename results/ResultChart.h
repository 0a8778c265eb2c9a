#pragma once

#include "QCustomPlotInclude.h"

namespace talvira {

// One chart of the results window: the transient-response chart, a parameter
// chart or the convergence chart, with their settings. Every point of a run is
// kept; the chart opens on the first 1000 iterations with the value axis
// scaled to all points.
// Mouse: left drag zooms into the dragged rectangle (dragging up and to the
// left returns to the opening view, as does a double click), right drag
// scrolls, the wheel zooms.
class ResultChart : public QCustomPlot {
  Q_OBJECT
 public:
  enum class Kind { Transient, Parameter };
  // Which part of the run the value axes are fitted to.
  enum class ValueFit { WholeRun, RunEnd };
  // Where a series takes its values from: the chart's value axis, or an axis
  // of its own on the right, linear or logarithmic.
  enum class SeriesScale { Shared, Own, OwnLogarithmic };

  // Points shown on the opening view.
  static constexpr int kPointsPerPage = 1000;
  // RunEnd fits the value axes to the iterations after this share of the run.
  static constexpr double kRunStartShare = 0.1;

  ResultChart(Kind kind, QWidget* parent);

  // A line series attached after those already there (legend order).
  QCPGraph* AddSeries(const QString& title, const QColor& color, int lineWidth);
  void ClearSeries();

  void SetValueAxisTitle(const QString& title);
  void SetValueAxisLogarithmic(bool logarithmic);
  void SetSeriesScale(QCPGraph* series, SeriesScale scale, const QString& axisTitle);
  SeriesScale ScaleOf(const QCPGraph* series) const;
  void SetValueFit(ValueFit fit);
  ValueFit Fit() const { return fit_; }

  // Key axis over the first kPointsPerPage points, value axes over all points
  // (or the run's end, see SetValueFit); then a replot is queued.
  void ShowOpeningView();
  // Key axis over every iteration of the run.
  void ShowWholeRun();
  // Key axis over the last kPointsPerPage iterations.
  void ShowRunEnd();
  // The iterations in view, e.g. "итерации 0–999 из 1 000 001"; empty
  // without points.
  QString ViewText() const;

 Q_SIGNALS:
  // The iterations in view have changed.
  void ViewChanged();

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
  // First and last key over every series; false without points.
  bool KeySpan(double& first, double& last) const;
  void SetKeyRange(double first, double last);
  void FitValueAxis(QCPAxis* axis);
  void FitValueAxes();

  int bevelWidth_ = 0;
  ValueFit fit_ = ValueFit::WholeRun;
  bool scrolling_ = false;
  QPointF scrollStart_;
  QCPRange scrollKeyRange_;
  QCPRange scrollValueRange_;
  QCPRange scrollOwnRange_;
};

}  // namespace talvira

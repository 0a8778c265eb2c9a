#pragma once

#include <QVector>
#include <cstdint>
#include "QCustomPlotInclude.h"

#include "ExperimentState.h"
#include "RunObserver.h"

namespace talvira {

// A run as the results window shows it, collected from the run loop as it
// goes: the experiment as the run started, the points of every chart in
// buffers reserved for every iteration up front (the charts take them in one
// batch afterwards), and the outputs the run ended with.
class RunCollector : public RunObserver {
 public:
  static constexpr int kMaxParameters = 7;

  // Runs the experiment in `state` with `seed` and collects it; `state` is
  // left as the run leaves it. Throws what the run throws.
  static RunCollector Collect(ExperimentState& state, std::uint32_t seed);

  void OnIteration(const ExperimentState& state) override;

  // The experiment state as the run started, and its number of observations N.
  const ExperimentState& Start() const { return start_; }
  std::int32_t ObservationCount() const { return start_.setup.ObservationCount; }
  int IterationCount() const { return static_cast<int>(plantOutput_.size()); }
  // P = 2n + 1 for a plant of order n.
  int ParameterCount() const { return parameterCount_; }

  // Plant output, model output and |plant - model|.
  const QVector<QCPGraphData>& PlantOutput() const { return plantOutput_; }
  const QVector<QCPGraphData>& ModelOutput() const { return modelOutput_; }
  const QVector<QCPGraphData>& OutputError() const { return outputError_; }
  // Parameter i, 1..P: the plant's (theta*(k), as its changes move it) and
  // the model's value at each iteration.
  const QVector<QCPGraphData>& PlantTheta(int i) const { return plantTheta_[i - 1]; }
  const QVector<QCPGraphData>& ModelTheta(int i) const { return modelTheta_[i - 1]; }
  // ‖θм − θо(k)‖ / ‖θо(k)‖ over the parameters that model and plant share, at
  // the start of each iteration, against the plant of the same iteration; no
  // point where the plant's part is zero.
  const QVector<QCPGraphData>& RelativeParameterError() const { return relativeError_; }

  // Values at the start of the last iteration (before its update): the last
  // points of the parameter series. Only when IterationCount() > 0.
  double LastPlantTheta(int i) const { return plantTheta_[i - 1].constLast().value; }
  double LastModelTheta(int i) const { return modelTheta_[i - 1].constLast().value; }

  // The outputs y and ym as the run left them (a run of no iteration leaves
  // the model's output of an earlier run).
  double FinalPlantOutput() const { return finalPlantOutput_; }
  double FinalModelOutput() const { return finalModelOutput_; }

 private:
  explicit RunCollector(const ExperimentState& start);

  ExperimentState start_;
  int parameterCount_;
  int sharedCount_;
  QVector<QCPGraphData> plantOutput_;
  QVector<QCPGraphData> modelOutput_;
  QVector<QCPGraphData> outputError_;
  QVector<QCPGraphData> plantTheta_[kMaxParameters];
  QVector<QCPGraphData> modelTheta_[kMaxParameters];
  QVector<QCPGraphData> relativeError_;
  double finalPlantOutput_ = 0;
  double finalModelOutput_ = 0;
};

}  // namespace talvira

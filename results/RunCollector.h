#pragma once

#include <QVector>
#include <cstdint>
#include "QCustomPlotInclude.h"

#include "ExperimentState.h"
#include "RunObserver.h"

namespace talvira {

// Collects the points of a run as it goes, into buffers reserved for every
// iteration up front, so that the charts take them in one batch afterwards.
class RunCollector : public RunObserver {
 public:
  static constexpr int kMaxParameters = 7;

  // parameterCount = P; observationCount = N (N + 1 points per series);
  // modelParamCount = M: the first min(M, P) parameters are compared.
  RunCollector(int parameterCount, std::int32_t observationCount, int modelParamCount);

  void OnIteration(const ExperimentState& state) override;

  int IterationCount() const { return static_cast<int>(objectOutput_.size()); }
  int ParameterCount() const { return parameterCount_; }

  // Plant output, model output and |plant - model|.
  QVector<QCPGraphData>& ObjectOutput() { return objectOutput_; }
  QVector<QCPGraphData>& ModelOutput() { return modelOutput_; }
  QVector<QCPGraphData>& OutputError() { return outputError_; }
  // Parameter i, 1..P: the plant's and the model's value at each iteration.
  QVector<QCPGraphData>& ObjectTheta(int i) { return objectTheta_[i - 1]; }
  QVector<QCPGraphData>& ModelTheta(int i) { return modelTheta_[i - 1]; }
  // ‖θм − θо‖ / ‖θо‖ over the parameters that model and plant share, at the
  // start of each iteration; no point where the plant's part is zero.
  QVector<QCPGraphData>& RelativeParameterError() { return relativeError_; }

  // Values at the start of the last iteration (before its update): the last
  // points of the parameter series. Only when IterationCount() > 0.
  double LastObjectTheta(int i) const { return objectTheta_[i - 1].constLast().value; }
  double LastModelTheta(int i) const { return modelTheta_[i - 1].constLast().value; }

 private:
  int parameterCount_;
  int sharedCount_;
  QVector<QCPGraphData> objectOutput_;
  QVector<QCPGraphData> modelOutput_;
  QVector<QCPGraphData> outputError_;
  QVector<QCPGraphData> objectTheta_[kMaxParameters];
  QVector<QCPGraphData> modelTheta_[kMaxParameters];
  QVector<QCPGraphData> relativeError_;
};

}  // namespace talvira

#include "RunCollector.h"

#include <cmath>

#include "CheckedMath.h"

namespace talvira {

RunCollector::RunCollector(int parameterCount, std::int32_t observationCount)
    : parameterCount_(parameterCount) {
  const qsizetype points = observationCount < 0 ? 0 : qsizetype(observationCount) + 1;
  objectOutput_.reserve(points);
  modelOutput_.reserve(points);
  outputError_.reserve(points);
  for (int i = 0; i < parameterCount_; ++i) {
    objectTheta_[i].reserve(points);
    modelTheta_[i].reserve(points);
  }
}

void RunCollector::OnIteration(const ExperimentState& state) {
  const double k = state.run.IterationIndex;
  const double* model = state.setup.ModelTheta.data();
  const double* plant = state.setup.ObjectTheta.data();
  for (int i = 0; i < parameterCount_; ++i) {
    modelTheta_[i].append(QCPGraphData(k, model[i]));
    objectTheta_[i].append(QCPGraphData(k, plant[i]));
  }
  const double y = state.run.ObjectOutput;
  const double ym = state.run.ModelOutput;
  objectOutput_.append(QCPGraphData(k, y));
  modelOutput_.append(QCPGraphData(k, ym));
  // A difference beyond the double range is an overflow, as when it is stored.
  outputError_.append(
      QCPGraphData(k, CheckedMath::Store(std::fabs(static_cast<long double>(y) - ym))));
}

}  // namespace talvira

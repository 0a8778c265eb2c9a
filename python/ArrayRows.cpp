#include "ArrayRows.h"

#include <cmath>

namespace talvira {

ArrayRows::ArrayRows(std::vector<Columns> columns) : writers_(columns.size()) {
  for (std::size_t i = 0; i < columns.size(); ++i) writers_[i].columns = columns[i];
}

RunObserver* ArrayRows::Begin(std::size_t choice, std::uint32_t, const ExperimentState& state) {
  Writer& writer = writers_[choice];
  writer.modelParams = state.setup.ModelParamCount;
  writer.plantParams = 2 * state.setup.PlantOrder + 1;
  writer.written = 0;
  return &writer;
}

void ArrayRows::End(std::size_t, std::uint32_t, MethodRunner::Status) {}

void ArrayRows::Writer::OnIteration(const ExperimentState& state) {
  // The runner calls once per iteration, N + 1 times at most: the arrays hold
  // that many rows.
  if (written >= columns.rows) [[unlikely]] {
    return;
  }
  const RunState& run = state.run;
  const std::int64_t row = written++;
  // The values CsvWriter writes, formed the same way (the plant: theta*(k) of
  // the iteration, with its changes).
  columns.k[row] = run.IterationIndex;
  columns.u[row] = run.InputValue;
  columns.y[row] = run.ObjectOutput;
  columns.ym[row] = run.ModelOutput;
  columns.absError[row] = std::fabs(run.ObjectOutput - run.ModelOutput);
  double* theta = columns.theta + row * modelParams;
  for (int i = 1; i <= modelParams; ++i) theta[i - 1] = state.setup.ModelTheta[i];
  if (columns.plantTheta != nullptr) {
    double* plant = columns.plantTheta + row * plantParams;
    for (int i = 1; i <= plantParams; ++i) plant[i - 1] = run.PlantTheta[i];
  }
}

}  // namespace talvira

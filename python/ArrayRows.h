#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MethodRunner.h"
#include "RunObserver.h"

namespace talvira {

// The rows of each run written straight into arrays the caller allocated (the
// numpy arrays the Python module returns): the columns of the batch tool's CSV
// (k, u, y, ym, abs_error, theta_1..theta_M) and, for a plant that changes
// during the run, the plant's parameters of each row. Each run writes its own
// arrays on its own thread; a run that ends early leaves the rows it reached.
class ArrayRows : public MethodRunner::Extra {
 public:
  // Where one run's rows go: `rows` rows at most; theta is rows x M and
  // plantTheta rows x P (null for none), both row-major.
  struct Columns {
    double* k = nullptr;
    double* u = nullptr;
    double* y = nullptr;
    double* ym = nullptr;
    double* absError = nullptr;
    double* theta = nullptr;
    double* plantTheta = nullptr;
    std::int64_t rows = 0;
  };

  explicit ArrayRows(std::vector<Columns> columns);

  RunObserver* Begin(std::size_t choice, std::uint32_t seed, const ExperimentState& state) override;
  void End(std::size_t choice, std::uint32_t seed, MethodRunner::Status status) override;

  // The rows run `choice` wrote.
  std::int64_t Written(std::size_t choice) const { return writers_[choice].written; }

 private:
  class Writer : public RunObserver {
   public:
    void OnIteration(const ExperimentState& state) override;
    Columns columns;
    int modelParams = 0;
    int plantParams = 0;
    std::int64_t written = 0;
  };

  std::vector<Writer> writers_;
};

}  // namespace talvira

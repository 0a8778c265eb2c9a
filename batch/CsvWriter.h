#pragma once

#include <vector>

#include "CsvTarget.h"
#include "RunObserver.h"

namespace talvira {

// Streams one row per iteration: k,u,y,ym,abs_error,theta_1..theta_M, with the
// model parameters as they stood before that iteration's update. Numbers are
// written with 17 significant digits and "." whatever the locale.
class CsvWriter : public RunObserver {
 public:
  CsvWriter(CsvTarget& target, int modelParamCount);
  ~CsvWriter() override = default;

  void WriteHeader();
  void OnIteration(const ExperimentState& state) override;
  // Writes what is buffered; false when the target refused it (then rows are
  // dropped and the run goes on, so its outcome is still reported).
  bool Flush();

 private:
  void Append(double value);

  CsvTarget& target_;
  int modelParamCount_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};

}  // namespace talvira

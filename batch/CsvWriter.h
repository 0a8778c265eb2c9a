#pragma once

#include <QIODevice>
#include <vector>

#include "RunObserver.h"

namespace talvira {

// Streams one row per iteration: k,u,y,ym,abs_error,theta_1..theta_M, with the
// model parameters as they stood before that iteration's update. Numbers are
// written with 17 significant digits and "." whatever the locale.
class CsvWriter : public RunObserver {
 public:
  CsvWriter(QIODevice& device, int modelParamCount);
  ~CsvWriter() override = default;

  void WriteHeader();
  void OnIteration(const ExperimentState& state) override;
  // Writes what is buffered; false when the device refused it.
  bool Flush();
  bool Failed() const { return failed_; }

 private:
  void Append(double value);

  QIODevice& device_;
  int modelParamCount_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace talvira

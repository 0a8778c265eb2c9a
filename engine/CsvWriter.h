#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "RunObserver.h"

namespace talvira {

// Streams one row per iteration: k,u,y,ym,abs_error,theta_1..theta_M, with the
// model parameters as they stood before that iteration's update, and when asked
// for (an experiment whose plant changes) plant_theta_1..plant_theta_P, the
// plant theta*(k) of the iteration. Numbers are
// written with 17 significant digits and "." whatever the locale. The batch
// tool and the results window's "Сохранить CSV…" write through this one class,
// so their files agree byte for byte.
class CsvWriter : public RunObserver {
 public:
  // Takes a block of text; false when it could not be written.
  using Sink = std::function<bool(const char* data, std::size_t size)>;

  // plantParamCount: the plant's columns, 0 for none.
  CsvWriter(Sink sink, int modelParamCount, int plantParamCount = 0);
  ~CsvWriter() override = default;

  void WriteHeader();
  void OnIteration(const ExperimentState& state) override;
  // Writes what is buffered; false when the sink refused it (now or before).
  bool Flush();
  bool Failed() const { return failed_; }

 private:
  void Append(double value);

  Sink sink_;
  int modelParamCount_;
  int plantParamCount_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace talvira

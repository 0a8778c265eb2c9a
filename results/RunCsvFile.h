#pragma once

#include <QString>
#include <cstdint>

#include "ExperimentState.h"

namespace talvira {

// The rows of a finished run as a CSV file, in the batch tool's format
// (k,u,y,ym,abs_error,theta_1..theta_M, and plant_theta_1..plant_theta_P when
// the plant changes during the run). The window keeps only the points it
// draws, so the run is repeated from the state it started in and with its seed:
// the same loop gives the same numbers, bit for bit.
class RunCsvFile {
 public:
  // `initial`: the experiment state as the run started; `seed`: the seed it used.
  RunCsvFile(const ExperimentState& initial, std::uint32_t seed);

  // Writes the file at `path` through a temporary file that replaces it only
  // when complete, so a failure leaves no half-written file behind. Throws
  // ProgramError with a message for the user when the file cannot be written.
  void Save(const QString& path) const;

 private:
  ExperimentState initial_;
  std::uint32_t seed_;
};

}  // namespace talvira

#pragma once

#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ExperimentFile.h"
#include "ExperimentState.h"

namespace talvira {

class CsvTarget;

// One method's run of an experiment with one seed, on a copy of the experiment
// state of its own (so runs may go on in parallel threads), and the figures the
// batch tool reports of it.
class MethodRun {
 public:
  struct Outcome {
    std::uint8_t method = 0;
    std::uint32_t seed = 0;
    std::int32_t iterations = 0;
    std::vector<double> modelTheta;
    // After a fault: its message and iteration; the figures below are then NaN / none,
    // because the outputs hold whatever the failing iteration left.
    std::optional<std::string> error;
    std::int32_t failedAt = 0;
    double finalSquaredError = 0;
    // ||theta_model - theta_plant|| / ||theta_plant|| at the last iteration, and
    // the first iteration from which it stays below 10 % and 1 %.
    double relativeParameterError = 0;
    std::optional<std::int32_t> settled10;
    std::optional<std::int32_t> settled1;
    // The CSV file and the system's reason when the rows could not be written.
    QString outputError;
  };

  // `csv`, if given, is checked but not yet opened; it is opened and finished here.
  static Outcome Run(const ExperimentState& experiment, const ExperimentFile::MethodChoice& choice,
                     std::uint32_t seed, CsvTarget* csv);

  // The run as the batch tool prints it: plant_theta (of `setup`), model_theta,
  // iterations, final_squared_error, seed, error, failed_at, output_error,
  // relative_parameter_error, settled_10pct_at, settled_1pct_at (null for none).
  static QJsonObject Report(const Outcome& outcome, const ExperimentSetup& setup);
};

}  // namespace talvira

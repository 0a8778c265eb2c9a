#pragma once

#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <vector>

#include "ExperimentState.h"
#include "MethodRunner.h"
#include "MethodTable.h"

namespace talvira {

class CsvTarget;
class Interruption;

// The batch tool's runs of a list of methods with one seed: each method on a
// copy of the experiment state of its own (MethodRunner), its rows written to
// its CSV target, and the figures the tool reports of it.
class MethodRun {
 public:
  struct Outcome {
    MethodRunner::Outcome run;
    // The CSV file and the system's reason when the rows could not be written.
    QString outputError;
  };

  // Every choice with `seed`, on up to `jobs` threads, in the order of the
  // choices. `targets` is empty (no rows) or holds one target per choice,
  // checked but not yet opened; each is opened and finished here. A signal
  // that `interruption` (if any) takes stops the runs at their next
  // iteration: a stopped run keeps no rows in a regular file.
  static std::vector<Outcome> RunAll(const ExperimentState& experiment,
                                     const std::vector<MethodChoice>& choices, std::uint32_t seed,
                                     std::vector<CsvTarget>& targets, int jobs,
                                     Interruption* interruption = nullptr);

  // The run as the batch tool prints it: plant_theta (of `setup`), model_theta,
  // iterations, final_squared_error, seed, error, failed_at, output_error,
  // relative_parameter_error, settled_10pct_at, settled_1pct_at,
  // mean_relative_parameter_error (null for none; the figures are null after a
  // fault, because the outputs then hold whatever the failing iteration left);
  // with plant changes also final_plant_theta (theta* of the last iteration)
  // and plant_changes [{at, settled_10pct_after}] for the changes that began. A run stopped by a
  // signal reports the error "interrupted" at the iteration where it stopped.
  static QJsonObject Report(const Outcome& outcome, const ExperimentSetup& setup);
};

}  // namespace talvira

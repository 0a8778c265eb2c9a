#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>

#include "ExperimentState.h"

namespace talvira {

// Writes the settings of an experiment in the format ExperimentFile reads, so
// that reading the file back stores the same values: the plant's gain and time
// constants as the plant dialog shows them (15 digits identify a 6-byte real),
// every other number as the shortest text the number entry reads back exactly.
// The plant's changes and the coefficients of the forgetting estimators are
// written only when there are changes, or the method takes the coefficient, or
// it is not its default: an experiment without them is written as before.
class ExperimentWriter {
 public:
  static QByteArray Write(const ExperimentSetup& setup, std::optional<std::uint32_t> seed);

  // The setup with the plant a reader of the written file gets: the gain and
  // time constants as written, read back and discretised with the step. Its
  // ObjectTheta differs from the setup's when those were not computed from
  // these parameters. Throws ExperimentError as the reader does for a plant
  // that cannot be discretised.
  static ExperimentSetup PlantAsRead(const ExperimentSetup& setup);

  // The text of a number field for `value`: the shortest decimal that the
  // program's number entry reads back as the same double ("." as separator).
  static std::string FieldText(double value);
};

}  // namespace talvira

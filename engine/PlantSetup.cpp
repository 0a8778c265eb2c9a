/*
 * Links the plant dialog's rows and the coefficient listing to the experiment setup. The order
 * fixes the row count; rows are read and written one at a time, with row 1 the gain, the last row
 * the sampling step and those between the time constants.
 */
#include "PlantSetup.h"

#include "NumberFormat.h"

namespace talvira {

bool PlantSetup::AcceptOrder(ExperimentSetup& setup, const std::string& text) {
  const std::int32_t order = NumberFormat::ParseInteger(text);
  if (order < 1 || order > kMaxPlantOrder) {
    return false;
  }
  setup.PlantOrder = order;
  // A gain, 2n time constants and the step: n = 2 gives 6 rows.
  setup.PlantFieldCount = 2 * order + 2;
  return true;
}

std::string PlantSetup::RowCaption(const ExperimentSetup& setup, int row) {
  if (row == 1) {
    return "KO:";
  }
  if (row == setup.PlantFieldCount) {
    return "dT:";
  }
  // Rows between the first and last are time constants shifted by one: row 3 gives "T2:".
  return "T" + std::to_string(row - 1) + ":";
}

std::string PlantSetup::RowText(const ExperimentSetup& setup, int row, char separator) {
  if (row == 1) {
    return NumberFormat::General(setup.PlantGain.ToLongDouble(), separator);
  }
  if (row == setup.PlantFieldCount) {
    return NumberFormat::General(setup.SamplingStep, separator);
  }
  return NumberFormat::General(setup.PlantTimeConstants[row - 1].ToLongDouble(), separator);
}

void PlantSetup::StoreRow(ExperimentSetup& setup, int row, const std::string& text,
                          char separator) {
  // The step is tested first and stored as a double, unlike the gain and time constants.
  if (row == setup.PlantFieldCount) {
    setup.SamplingStep = NumberFormat::ParseDouble(text, separator);
    return;
  }
  // The extended value goes straight into the 6-byte real: one rounding only.
  const Real6 value = Real6::FromLongDouble(NumberFormat::ParseReal(text, separator));
  if (row == 1) {
    setup.PlantGain = value;
  } else {
    setup.PlantTimeConstants[row - 1] = value;
  }
}

std::string PlantSetup::PictureName(const ExperimentSetup& setup) {
  // Order 2 gives "21.BMP".
  return std::to_string(setup.PlantOrder) + "1.BMP";
}

std::string PlantSetup::ResultLine(const ExperimentSetup& setup, int line, char separator) {
  return "PO[" + std::to_string(line) +
         "]=" + NumberFormat::ExponentPlus(setup.ObjectTheta[line], separator);
}

}  // namespace talvira

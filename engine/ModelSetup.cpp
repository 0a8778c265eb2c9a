/*
 * Turns the texts of the model-structure and initial-value commands into experiment setup fields.
 * Orders and sample counts are parsed, then checked against kModelCapacity before anything is
 * stored, and finally set L, R and M = L + R. Initial values are stored one row at a time with
 * StoreInitialRow. CommitFixedChecks then copies the ticks into FixedChecks once every row has
 * been accepted.
 */
#include "ModelSetup.h"

#include "FloatError.h"
#include "NumberFormat.h"

namespace talvira {

namespace {

// The per-parameter arrays and the initial values dialog hold kModelCapacity
// rows; anything outside would write past them.
void CheckOrders(std::int32_t left, std::int32_t right) {
  if (left < 0 || right < 0) {
    throw ProgramError("Порядок левой и правой части не может быть меньше 0");
  }
  // Adds in 64 bits so that two large orders cannot overflow. For example, 2^31-1 plus 1 would
  // wrap to a negative sum in 32 bits and pass the check.
  if (static_cast<std::int64_t>(left) + right > kModelCapacity) {
    throw ProgramError("Сумма порядков левой и правой части не может быть больше " +
                       std::to_string(kModelCapacity));
  }
}

void CheckSamples(std::int32_t samples) {
  if (samples < 0) {
    throw ProgramError("Число отсчетов ИПФ не может быть меньше 0");
  }
  if (samples > kModelCapacity) {
    throw ProgramError("Число отсчетов ИПФ не может быть больше " + std::to_string(kModelCapacity));
  }
}

}  // namespace

void ModelSetup::AcceptDifferenceOrders(ExperimentSetup& setup, const std::string& leftText,
                                        const std::string& rightText) {
  const std::int32_t left = NumberFormat::ParseInteger(leftText);
  const std::int32_t right = NumberFormat::ParseInteger(rightText);
  // Both texts are parsed and checked before any store, so a throw from either one leaves the
  // setup as it was.
  CheckOrders(left, right);
  setup.ModelLeftOrder = left;
  setup.ModelRightOrder = right;
  setup.ModelParamCount = right + left;
  // Only rows 1..M are cleared; entries above M keep their old values.
  for (int i = 1; i <= setup.ModelParamCount; ++i) {
    setup.FixedChecks[i] = 0;
  }
}

void ModelSetup::AcceptImpulseSamples(ExperimentSetup& setup, const std::string& text) {
  const std::int32_t samples = NumberFormat::ParseInteger(text);
  CheckSamples(samples);
  setup.ModelRightOrder = samples;
  // An impulse response puts every parameter on the right side, so L is 0 and M equals the sample
  // count.
  setup.ModelLeftOrder = 0;
  setup.ModelParamCount = samples;
}

void ModelSetup::SelectZeroInitialValues(ExperimentSetup& setup) {
  setup.InitialValuesGiven = false;
}

void ModelSetup::SelectGivenInitialValues(ExperimentSetup& setup) {
  setup.InitialValuesGiven = true;
}

std::string ModelSetup::InitialRowCaption(int row) {
  return "ВведитеTETA" + std::to_string(row) + ":";
}

std::string ModelSetup::InitialRowName(int row) {
  return "TETA" + std::to_string(row);
}

std::string ModelSetup::InitialRowText(const ExperimentSetup& setup, int row, char separator) {
  return NumberFormat::General(setup.InitialTheta[row], separator);
}

void ModelSetup::StoreInitialRow(ExperimentSetup& setup, int row, const std::string& text,
                                 bool ticked, char separator) {
  // The value is parsed first, so a throw leaves this row's three fields unchanged.
  const double value = NumberFormat::ParseDouble(text, separator);
  setup.InitialTheta[row] = value;
  setup.ModelTheta[row] = value;
  // The flag is the inverse of the tick: a ticked (held) row gets 0.
  setup.AdjustFlags[row] = ticked ? 0 : 1;
}

void ModelSetup::CommitFixedChecks(ExperimentSetup& setup, const std::vector<bool>& ticked) {
  // Stops at whichever is shorter, M or the vector. With M = 4 and two ticks, rows 1 and 2 are set
  // and rows 3 and 4 keep their values.
  for (int i = 1; i <= setup.ModelParamCount && i <= static_cast<int>(ticked.size()); ++i) {
    setup.FixedChecks[i] = ticked[i - 1] ? 1 : 0;
  }
}

void ModelSetup::StoreNoiseLevel(ExperimentSetup& setup, const std::string& text, char separator) {
  setup.NoiseLevel = NumberFormat::ParseDouble(text, separator);
}

}  // namespace talvira

#pragma once

#include <string>
#include <vector>

#include "ExperimentState.h"

namespace talvira {

// The model-structure and initial-value commands' fields and the experiment
// state, and the noise level. Rows are numbered from 1; `separator` is the
// user's decimal separator.
class ModelSetup {
 public:
  // Left order L and right order R of the difference equation. Both texts are
  // read first; a negative order or L + R above the model capacity is refused
  // with a ProgramError naming the limit, and nothing is stored. Otherwise
  // stores L, R, M = L + R and clears FixedChecks[1..M].
  static void AcceptDifferenceOrders(ExperimentSetup& setup, const std::string& leftText,
                                     const std::string& rightText);
  // Number of impulse-response samples R: L = 0, M = R; FixedChecks untouched.
  // A negative count or one above the capacity is refused like the orders.
  static void AcceptImpulseSamples(ExperimentSetup& setup, const std::string& text);

  // Zero initial conditions; nothing else changes.
  static void SelectZeroInitialValues(ExperimentSetup& setup);
  // Given initial values: set before the dialog is shown, kept on Cancel.
  static void SelectGivenInitialValues(ExperimentSetup& setup);

  static int InitialRowCount(const ExperimentSetup& setup) { return setup.ModelParamCount; }
  // "ВведитеTETA1:" (no space: the row's label as the program has always shown it).
  static std::string InitialRowCaption(int row);
  // The edit's name: "TETA1".
  static std::string InitialRowName(int row);
  static std::string InitialRowText(const ExperimentSetup& setup, int row, char separator);
  static bool InitialRowTicked(const ExperimentSetup& setup, int row) {
    return setup.FixedChecks[row] != 0;
  }
  // Stores row i at once: InitialTheta[i] = ModelTheta[i] = value, and
  // AdjustFlags[i] = 0 when the box is ticked (held), else 1. Throws
  // ProgramError or FloatError, storing nothing for this row.
  static void StoreInitialRow(ExperimentSetup& setup, int row, const std::string& text, bool ticked,
                              char separator);
  // After every row is stored: FixedChecks[i] = ticked[i - 1] for i = 1..M.
  static void CommitFixedChecks(ExperimentSetup& setup, const std::vector<bool>& ticked);

  // Noise level: any number, negative ones included. Throws ProgramError.
  static void StoreNoiseLevel(ExperimentSetup& setup, const std::string& text, char separator);
};

}  // namespace talvira

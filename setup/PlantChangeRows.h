#pragma once

#include <string>
#include <vector>

#include "ExperimentState.h"
#include "FloatError.h"

namespace talvira {

// The rows of the plant changes dialog and the changes they stand for. A row
// is the texts of its cells: the iteration ("k" for a jump, "k1–k2" for a
// drift), KO, then T1..T(2n) of the plant's order, in the plant dialog's order
// and number format. An empty KO keeps the gain; empty time constants keep
// them all. `separator` is the user's decimal separator.
class PlantChangeRows {
 public:
  // A cell that cannot be read: its column (0 the iteration, 1 KO, 1 + i the
  // time constant Ti) and what is wrong, in the engine's words or
  // kPartialTimeConstants.
  class CellError : public ProgramError {
   public:
    CellError(int column, const std::string& message) : ProgramError(message), column_(column) {}
    int column() const { return column_; }

   private:
    int column_;
  };
  // The message of a row that gives some time constants and leaves others empty.
  static constexpr const char* kPartialTimeConstants = "partial time constants";

  // The number of cells of a row: the iteration, KO and 2n time constants.
  static int ColumnCount(const ExperimentSetup& setup) { return 2 + 2 * setup.PlantOrder; }
  // "Итерация"-free captions of the value columns as the plant dialog's rows
  // have them, without the colon: "KO", "T1".."T(2n)".
  static std::string ValueCaption(int column);

  // The cells of a change; an empty cell for what it does not change.
  static std::vector<std::string> Cells(const ExperimentSetup& setup, const PlantChange& change,
                                        char separator);
  // Whether every cell of a row is empty (or blank).
  static bool IsBlank(const std::vector<std::string>& cells);
  // The change a row gives; throws CellError for the first cell, in column
  // order, that cannot be read. Checks nothing about the schedule.
  static PlantChange Read(const ExperimentSetup& setup, const std::vector<std::string>& cells,
                          char separator);
};

}  // namespace talvira

#pragma once

#include <string>

#include "ExperimentState.h"

namespace talvira {

// The plant command's fields and the experiment state: the order, the rows of
// the parameter dialog (KO, T1..T(2n), dT) and the coefficient lines.
// Rows and lines are numbered from 1; `separator` is the user's decimal separator.
class PlantSetup {
 public:
  // Reads the order. Outside 1..3: false and nothing stored. Otherwise stores
  // PlantOrder = n and PlantFieldCount = 2n+2. Throws ProgramError when the
  // text is not an integer.
  static bool AcceptOrder(ExperimentSetup& setup, const std::string& text);

  static int RowCount(const ExperimentSetup& setup) { return setup.PlantFieldCount; }
  // "KO:" for row 1, "dT:" for the last row, "T1:".."T6:" between.
  static std::string RowCaption(const ExperimentSetup& setup, int row);
  // The stored value of the row in the general number format.
  static std::string RowText(const ExperimentSetup& setup, int row, char separator);
  // Stores the row's number at once: the gain and time constants rounded to
  // Real6, dT as a double. Throws ProgramError or FloatError, storing nothing.
  static void StoreRow(ExperimentSetup& setup, int row, const std::string& text, char separator);

  // The bitmap of the plant's transfer function: "11.BMP", "21.BMP", "31.BMP".
  static std::string PictureName(const ExperimentSetup& setup);

  static int ResultLineCount(const ExperimentSetup& setup) { return 2 * setup.PlantOrder + 1; }
  // "PO[i]=" and ObjectTheta[i] in the pattern "#.#####E+00".
  static std::string ResultLine(const ExperimentSetup& setup, int line, char separator);
};

}  // namespace talvira

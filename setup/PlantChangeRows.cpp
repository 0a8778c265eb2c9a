/*
 * Converts plant changes to and from rows of text cells: column 0 holds an iteration or an
 * iteration range, column 1 the gain KO, then 2·PlantOrder time constants T1, T2 and so on. Cells
 * formats a change for display. Read parses a row back and wraps each parse failure in a CellError
 * naming its column. Cells missing from the end of a row read as empty.
 */
#include "PlantChangeRows.h"

#include <cstddef>

#include "NumberFormat.h"
#include "PlantChangeText.h"

namespace talvira {

namespace {

bool IsSpace(char c) {
  // Only space and tab count; other whitespace is left in the cell.
  return c == ' ' || c == '\t';
}

std::string Trimmed(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Where a range's separator is: an en dash, an em dash or a hyphen after the
// first number (a hyphen in front is the sign of a single number).
std::size_t RangeSeparator(const std::string& text, std::size_t* length) {
  // The dashes are searched before the hyphen, as their multibyte forms, so length gets their byte
  // count rather than 1.
  for (const char* const dash : {"\u2013", "\u2014"}) {
    const std::size_t at = text.find(dash);
    if (at != std::string::npos) {
      *length = std::string(dash).size();
      return at;
    }
  }
  // The search starts at index 1: "-5" has no separator and is one number, while in "3-7" the
  // separator is at 1.
  const std::size_t hyphen = text.find('-', 1);
  *length = 1;
  return hyphen;
}

std::int32_t Iteration(const std::string& text) {
  try {
    return NumberFormat::ParseInteger(Trimmed(text));
  } catch (const ProgramError& error) {
    // The iteration is always column 0 in the error.
    throw PlantChangeRows::CellError(0, error.what());
  }
}

Real6 Value(const std::string& text, int column, char separator) {
  try {
    return Real6::FromLongDouble(NumberFormat::ParseReal(text, separator));
  } catch (const ProgramError& error) {
    throw PlantChangeRows::CellError(column, error.what());
  }
}

}  // namespace

std::string PlantChangeRows::ValueCaption(int column) {
  // Column 1 is "KO", column 2 is "T1" and column 5 is "T4".
  return column == 1 ? "KO" : "T" + std::to_string(column - 1);
}

std::vector<std::string> PlantChangeRows::Cells(const ExperimentSetup& setup,
                                                const PlantChange& change, char separator) {
  // Cells for a gain or time constants the change lacks stay empty strings.
  std::vector<std::string> cells(static_cast<std::size_t>(ColumnCount(setup)));
  cells[0] = PlantChangeText::Iteration(change).toStdString();
  if (change.hasGain) {
    cells[1] = NumberFormat::General(change.gain.ToLongDouble(), separator);
  }
  if (change.hasTimeConstants) {
    // The time constants are indexed from 1, and T_i goes to cell 1 + i.
    for (int i = 1; i <= 2 * setup.PlantOrder; ++i) {
      cells[static_cast<std::size_t>(1 + i)] =
          NumberFormat::General(change.timeConstants[i].ToLongDouble(), separator);
    }
  }
  return cells;
}

bool PlantChangeRows::IsBlank(const std::vector<std::string>& cells) {
  for (const std::string& cell : cells) {
    if (!Trimmed(cell).empty()) return false;
  }
  return true;
}

PlantChange PlantChangeRows::Read(const ExperimentSetup& setup,
                                  const std::vector<std::string>& cells, char separator) {
  auto cell = [&cells](int column) {
    const auto index = static_cast<std::size_t>(column);
    return index < cells.size() ? cells[index] : std::string();
  };
  PlantChange change;
  const std::string iteration = Trimmed(cell(0));
  std::size_t dashLength = 0;
  const std::size_t dash = RangeSeparator(iteration, &dashLength);
  if (dash == std::string::npos) {
    // A single iteration sets from and to alike and leaves drift false.
    change.from = change.to = Iteration(iteration);
  } else {
    // A range marks a drift: "10–20" gives from 10 and to 20. Their order is not checked here.
    change.drift = true;
    change.from = Iteration(iteration.substr(0, dash));
    change.to = Iteration(iteration.substr(dash + dashLength));
  }
  if (!Trimmed(cell(1)).empty()) {
    change.hasGain = true;
    change.gain = Value(cell(1), 1, separator);
  }
  const int count = 2 * setup.PlantOrder;
  int given = 0;
  for (int i = 1; i <= count; ++i) {
    given += Trimmed(cell(1 + i)).empty() ? 0 : 1;
  }
  // With no time constant given, hasTimeConstants stays false and the row may carry a gain alone.
  if (given == 0) {
    return change;
  }
  change.hasTimeConstants = true;
  for (int i = 1; i <= count; ++i) {
    // All or none: with 4 constants and 2 given, the first empty cell throws
    // kPartialTimeConstants. Cells are parsed in order, so a bad number before that empty cell is
    // reported first, under its own column.
    if (given < count && Trimmed(cell(1 + i)).empty()) {
      throw CellError(1 + i, kPartialTimeConstants);
    }
    change.timeConstants[i] = Value(cell(1 + i), 1 + i, separator);
  }
  return change;
}

}  // namespace talvira

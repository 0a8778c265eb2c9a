#pragma once

#include <QTableWidget>

namespace talvira {

// The table of the comparison page: a header row ("№параметра", "TETAмодели",
// "TETAобъекта", "дельтаTETA", then "коэффициент") and one row per plant
// parameter, with the first row and the first column drawn as fixed header
// cells. The last column says which coefficient of the plant's difference
// equation the parameter is (b₀, …, −a₁, …).
class ComparisonTable : public QTableWidget {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 25;    // 24 pixels and the grid line
  static constexpr int kWidth = 390 + 96;  // the designed columns, the coefficient
  // Shown where the plant coefficient is 0 and the relative deviation is undefined.
  static const QString kUndefined;

  ComparisonTable(int parameterCount, QWidget* parent);

  // Row i: i, the model's value, the plant's value and |(model - plant) / plant|,
  // in the format "#.#####E-00".
  void WriteRow(int row, double modelValue, double plantValue, char separator);

  // The whole table, header row first: cells separated by tabs, one line per
  // row (for spreadsheets), and as an HTML table (for word processors).
  QString TabSeparatedText() const;
  QString HtmlText() const;
  // Puts both on the clipboard.
  void CopyToClipboard() const;

 private:
  void SetCell(int row, int column, const QString& text, bool fixed);
};

}  // namespace talvira

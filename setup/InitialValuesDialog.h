#pragma once

#include <vector>

#include "ExperimentState.h"
#include "ModalDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace talvira {

// The initial values dialog: one row per model parameter (label, value
// "TETAi", box "фиксируемый"), built before each showing and destroyed after
// it. Rows below the lower edge are reached by scrolling.
class InitialValuesDialog : public ModalDialog {
  Q_OBJECT
 public:
  explicit InitialValuesDialog(QWidget* parent = nullptr);

  static int RowTop(int row) { return 25 * row + 10; }

  // Rows 1..ModelParamCount with the values and ticks last confirmed.
  void BuildRows(const ExperimentSetup& setup, char separator);
  // Stores the rows in order, then the ticks; the first row that fails stops
  // the reading and no tick is saved.
  void ReadRows(ExperimentSetup& setup, char separator) const;
  void DestroyRows();

  const std::vector<QLineEdit*>& RowEdits() const { return edits_; }
  const std::vector<QCheckBox*>& RowChecks() const { return checks_; }

 private:
  std::vector<QLabel*> labels_;
  std::vector<QLineEdit*> edits_;
  std::vector<QCheckBox*> checks_;
};

}  // namespace talvira

#pragma once

#include <vector>

#include "ExperimentState.h"
#include "ModalDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace talvira {

// The plant parameter dialog: one row per parameter (KO, T1..T(2n), dT) and
// the picture of the transfer function, built for the chosen order before
// each showing and destroyed after it.
class PlantParametersDialog : public ModalDialog {
  Q_OBJECT
 public:
  explicit PlantParametersDialog(QWidget* parent = nullptr);

  // Positions that depend on the order n.
  struct Layout {
    int pictureTop;
    int pictureWidth;
    int outerHeight;
    int okTop;
    int cancelTop;
  };
  static Layout LayoutFor(int order);
  static int RowTop(int row) { return 25 * row + 10; }

  // Rows 1..PlantFieldCount filled with the stored values.
  void BuildRows(const ExperimentSetup& setup, char separator);
  // The order's picture below the rows; then the dialog's height and the
  // buttons follow it. Throws ProgramError when the picture cannot be read.
  void BuildPicture(const ExperimentSetup& setup);
  // Stores the rows in order; the first row that fails stops the reading.
  void ReadRows(ExperimentSetup& setup, char separator) const;
  void DestroyPicture();
  void DestroyRows();

  const std::vector<QLineEdit*>& RowEdits() const { return edits_; }
  QLabel* OrderPicture() const { return picture_; }

 private:
  std::vector<QLabel*> labels_;
  std::vector<QLineEdit*> edits_;
  QLabel* picture_ = nullptr;
};

}  // namespace talvira

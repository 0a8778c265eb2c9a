#pragma once

#include <vector>

#include "ExperimentState.h"
#include "ModalDialog.h"

class QLabel;
class QPushButton;

namespace talvira {

// The plant result dialog: one line "PO[i]=..." per coefficient of the
// discrete plant, built before each showing and destroyed after it. Lines
// below the lower edge are reached by scrolling.
class PlantCoefficientsDialog : public ModalDialog {
  Q_OBJECT
 public:
  explicit PlantCoefficientsDialog(QWidget* parent = nullptr);

  void BuildLines(const ExperimentSetup& setup, char separator);
  void DestroyLines();
  const std::vector<QLabel*>& Lines() const { return lines_; }

 private:
  std::vector<QLabel*> lines_;
};

}  // namespace talvira

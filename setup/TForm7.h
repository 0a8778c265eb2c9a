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
class TForm7 : public ModalDialog {
  Q_OBJECT
 public:
  explicit TForm7(QWidget* parent = nullptr);

  QPushButton* BitBtn1;  // OK

  // Every activation: the focus goes to OK, so Enter closes the dialog.
  void FormActivate();

  void BuildLines(const ExperimentSetup& setup, char separator);
  void DestroyLines();
  const std::vector<QLabel*>& Lines() const { return lines_; }

 private:
  std::vector<QLabel*> lines_;
};

}  // namespace talvira

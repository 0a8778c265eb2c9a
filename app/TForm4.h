#pragma once

#include "ModalDialog.h"

class QLineEdit;
class QPushButton;

namespace talvira {

// The noise-level dialog.
class TForm4 : public ModalDialog {
  Q_OBJECT
 public:
  explicit TForm4(QWidget* parent = nullptr);

  QLineEdit* Edit1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

}  // namespace talvira

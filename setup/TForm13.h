#pragma once

#include "ModalDialog.h"

class QLineEdit;
class QPushButton;

namespace talvira {

// The impulse-response dialog: the number of samples.
class TForm13 : public ModalDialog {
  Q_OBJECT
 public:
  explicit TForm13(QWidget* parent = nullptr);

  QLineEdit* Edit1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

}  // namespace talvira

#pragma once

#include "ModalDialog.h"

class QLineEdit;
class QPushButton;

namespace talvira {

// The plant order dialog.
class TForm2 : public ModalDialog {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);

  QLineEdit* Edit1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  // Every activation: the order field gets the focus with its text selected,
  // ready to be typed over.
  void FormActivate();
};

}  // namespace talvira

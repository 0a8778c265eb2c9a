#pragma once

#include "ModalDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace talvira {

// The difference-equation orders dialog: left order L and right order R.
class TForm8 : public ModalDialog {
  Q_OBJECT
 public:
  explicit TForm8(QWidget* parent = nullptr);

  QLabel* StaticText1;
  QLabel* StaticText2;
  QLabel* StaticText3;
  QLineEdit* Edit1;  // left order
  QLineEdit* Edit2;  // right order
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  // Every activation: the focus goes to the left order, and the right order's
  // text is selected.
  void FormActivate();
};

}  // namespace talvira

#pragma once

#include "ModalDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace talvira {

// The difference-equation orders dialog: left order L and right order R.
class ModelOrdersDialog : public ModalDialog {
  Q_OBJECT
 public:
  explicit ModelOrdersDialog(QWidget* parent = nullptr);

  QLineEdit* LeftOrderField() const { return leftOrderField_; }
  QLineEdit* RightOrderField() const { return rightOrderField_; }

 private:
  // Every activation: the left order takes the focus with its text selected,
  // and the right order's text is selected too.
  void selectRightOrder();

  QLabel* leftOrderLabel_;
  QLabel* rightOrderLabel_;
  QLabel* limitLabel_;
  QLineEdit* leftOrderField_;
  QLineEdit* rightOrderField_;
};

}  // namespace talvira

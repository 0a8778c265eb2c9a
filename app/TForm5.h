/*
 * Declares the About dialog. Its five widgets are public pointer fields set by the constructor,
 * and MemoLines is the static text its pane shows.
 */
#pragma once

#include "ModalDialog.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace talvira {

// The About window.
class TForm5 : public ModalDialog {
  Q_OBJECT
 public:
  explicit TForm5(QWidget* parent = nullptr);

  QFrame* Panel1;
  QPlainTextEdit* Memo1;
  QLabel* StaticText2;
  QLabel* Label2;
  QPushButton* BitBtn1;

  static QStringList MemoLines();
};

}  // namespace talvira

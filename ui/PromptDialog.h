#pragma once

#include <QRect>
#include <QString>

#include "ModalDialog.h"

class QLineEdit;
class QPushButton;

namespace talvira {

// A dialog that asks for one value: an edit field, "OK" and "Cancel". The
// field starts empty and keeps the text last typed, since the dialog is only
// hidden between showings.
class PromptDialog : public ModalDialog {
  Q_OBJECT
 public:
  struct Layout {
    QString caption;
    QSize outerSize;
    QRect edit;
    QRect ok;
    QRect cancel;
  };

  explicit PromptDialog(const Layout& layout, QWidget* parent = nullptr);

  QString Text() const;
  QLineEdit* ValueField() const { return valueField_; }

 private:
  QLineEdit* valueField_;
};

}  // namespace talvira

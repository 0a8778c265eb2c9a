#pragma once

#include <QRect>
#include <QString>

#include "ModalDialog.h"

class QLineEdit;

namespace talvira {

// A run prompt: one edit field, "OK" and "Cancel". The field starts empty and
// keeps the text last typed, since the dialog is only hidden between showings.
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

  QLineEdit* Edit1() const { return edit1_; }
  QString Text() const;

 private:
  QLineEdit* edit1_;
};

}  // namespace talvira

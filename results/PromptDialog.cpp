/*
 * Passes the caption and outer size to ModalDialog, then places the edit field and the OK and
 * Cancel buttons at the rectangles of the layout.
 */
#include "PromptDialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace talvira {

PromptDialog::PromptDialog(const Layout& layout, QWidget* parent)
    : ModalDialog(layout.caption, layout.outerSize.width(), layout.outerSize.height(), parent),
      edit1_(new QLineEdit(this)) {
  edit1_->setObjectName(QStringLiteral("Edit1"));
  edit1_->setGeometry(layout.edit);
  AddOkButton(layout.ok.x(), layout.ok.y(), layout.ok.width(), layout.ok.height());
  AddCancelButton(layout.cancel.x(), layout.cancel.y(), layout.cancel.width(),
                  layout.cancel.height());
  // The edit field has focus when the dialog first appears.
  edit1_->setFocus();
}

QString PromptDialog::Text() const {
  return edit1_->text();
}

}  // namespace talvira

/*
 * Builds the one-field prompt from a Layout of client rectangles, adding ModalDialog's OK and
 * Cancel buttons.
 */
#include "PromptDialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace talvira {

PromptDialog::PromptDialog(const Layout& layout, QWidget* parent)
    : ModalDialog(layout.caption, layout.outerSize.width(), layout.outerSize.height(), parent),
      valueField_(new QLineEdit(this)) {
  valueField_->setObjectName(QStringLiteral("Edit1"));
  valueField_->setGeometry(layout.edit);
  AddOkButton(layout.ok.x(), layout.ok.y(), layout.ok.width(), layout.ok.height());
  AddCancelButton(layout.cancel.x(), layout.cancel.y(), layout.cancel.width(),
                  layout.cancel.height());
  // Tab goes field, OK, Cancel; both buttons must be added before their tab order is set.
  setTabOrder(valueField_, OkButton());
  setTabOrder(OkButton(), CancelButton());
  // At each showing the field then takes the focus with its whole text selected.
  SetActivationFocus(valueField_);
}

QString PromptDialog::Text() const {
  return valueField_->text();
}

}  // namespace talvira

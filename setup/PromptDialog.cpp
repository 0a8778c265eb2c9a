/*
 * Builds a one-field prompt from a Layout: caption, outer size, and rectangles for the field, OK
 * and Cancel. Tabbing runs field, OK, Cancel, which subclasses may reorder; Text returns the
 * field's current text.
 */
#include "PromptDialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace talvira {

PromptDialog::PromptDialog(const Layout& layout, QWidget* parent)
    : ModalDialog(layout.caption, layout.outerSize.width(), layout.outerSize.height(), parent),
      Edit1(new QLineEdit(this)) {
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(layout.edit);
  BitBtn1 = AddOkButton(layout.ok.x(), layout.ok.y(), layout.ok.width(), layout.ok.height());
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn2 = AddCancelButton(layout.cancel.x(), layout.cancel.y(), layout.cancel.width(),
                            layout.cancel.height());
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  setTabOrder(Edit1, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  // The field starts with the focus, so the value can be typed at once.
  Edit1->setFocus();
}

QString PromptDialog::Text() const {
  return Edit1->text();
}

}  // namespace talvira

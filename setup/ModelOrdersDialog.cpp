/*
 * Builds the orders dialog: two captioned fields for the left and right orders, OK and Cancel, and
 * a line stating the order limit. Each caption is the buddy of its field. Tab runs from the left
 * field to the right field, then OK and Cancel. On each activation the left field takes the focus
 * and the Activated signal selects the right field's text.
 */
#include "ModelOrdersDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace talvira {

namespace {

QLabel* StaticText(const QString& text, int left, int top, const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(left, top);
  // The label is sized to its text at the given position, so no width is given.
  label->adjustSize();
  return label;
}

QLineEdit* Edit(int left, int top, const QString& name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  // Both order fields share this size of 121 x 21.
  edit->setGeometry(left, top, 121, 21);
  return edit;
}

}  // namespace

ModelOrdersDialog::ModelOrdersDialog(QWidget* parent)
    : ModalDialog(tr("Формирование разностного уравнения для настраиваемой модели"), 493, 121,
                  parent) {
  setObjectName(QStringLiteral("Form8"));
  // The left caption gets a trailing space appended.
  leftOrderLabel_ = StaticText(tr("Введите порядок левой части:") + QChar(' '), 48, 16,
                               QStringLiteral("StaticText1"), this);
  rightOrderLabel_ =
      StaticText(tr("Введите порядок правой части:"), 48, 40, QStringLiteral("StaticText2"), this);
  leftOrderField_ = Edit(216, 8, QStringLiteral("Edit1"), this);
  rightOrderField_ = Edit(216, 32, QStringLiteral("Edit2"), this);
  leftOrderLabel_->setBuddy(leftOrderField_);
  rightOrderLabel_->setBuddy(rightOrderField_);
  AddOkButton(376, 8, 75, 25);
  AddCancelButton(376, 40, 75, 25);
  limitLabel_ = StaticText(tr("Порядок левой и правой части не больше 5:"), 24, 64,
                           QStringLiteral("StaticText3"), this);
  setTabOrder(leftOrderField_, rightOrderField_);
  setTabOrder(rightOrderField_, OkButton());
  setTabOrder(OkButton(), CancelButton());
  SetActivationFocus(leftOrderField_);
  // Connected once here, so the selection repeats at every activation without reconnecting.
  connect(this, &ModalDialog::Activated, this, &ModelOrdersDialog::selectRightOrder);
}

void ModelOrdersDialog::selectRightOrder() {
  rightOrderField_->selectAll();
}

}  // namespace talvira

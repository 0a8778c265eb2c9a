/*
 * Builds the two-order dialog: captions and fields for the left and right orders, OK and Cancel,
 * and a note on the upper limit, all at fixed positions. Tabbing runs left field, right field, OK,
 * Cancel, and each activation resets the focus.
 */
#include "TForm8.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace talvira {

namespace {

// Makes a label at the given point, sized to its text.
QLabel* StaticText(const QString& text, int left, int top, const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(left, top);
  label->adjustSize();
  return label;
}

// Every field made here is 121 by 21 pixels.
QLineEdit* Edit(int left, int top, const QString& name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(left, top, 121, 21);
  return edit;
}

}  // namespace

TForm8::TForm8(QWidget* parent)
    : ModalDialog(QStringLiteral("Формирование разностного уравнения для настраиваемой модели"),
                  493, 121, parent) {
  setObjectName(QStringLiteral("Form8"));
  StaticText1 = StaticText(QStringLiteral("Введите порядок левой части: "), 48, 16,
                           QStringLiteral("StaticText1"), this);
  StaticText2 = StaticText(QStringLiteral("Введите порядок правой части:"), 48, 40,
                           QStringLiteral("StaticText2"), this);
  Edit1 = Edit(216, 8, QStringLiteral("Edit1"), this);
  Edit2 = Edit(216, 32, QStringLiteral("Edit2"), this);
  // The buddies tie each caption to its field, so a mnemonic in a caption would move focus to that
  // field.
  StaticText1->setBuddy(Edit1);
  StaticText2->setBuddy(Edit2);
  BitBtn1 = AddOkButton(376, 8, 75, 25);
  BitBtn2 = AddCancelButton(376, 40, 75, 25);
  StaticText3 = StaticText(QStringLiteral("Порядок левой и правой части не больше 5:"), 24, 64,
                           QStringLiteral("StaticText3"), this);
  setTabOrder(Edit1, Edit2);
  setTabOrder(Edit2, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  connect(this, &ModalDialog::Activated, this, &TForm8::FormActivate);
}

void TForm8::FormActivate() {
  Edit1->setFocus(Qt::ActiveWindowFocusReason);
  Edit2->selectAll();
}

}  // namespace talvira

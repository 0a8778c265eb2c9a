#include "TForm2.h"

#include <QLineEdit>
#include <QPushButton>

namespace talvira {

TForm2::TForm2(QWidget* parent)
    : ModalDialog(QString(15, QChar(' ')) + QStringLiteral("Введите порядок ОУ"), 325, 153,
                  parent) {
  setObjectName(QStringLiteral("Form2"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(56, 40, 121, 21);
  BitBtn1 = AddOkButton(208, 24, 75, 25);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn2 = AddCancelButton(208, 64, 75, 25);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  setTabOrder(Edit1, BitBtn2);
  setTabOrder(BitBtn2, BitBtn1);
  connect(this, &ModalDialog::Activated, this, &TForm2::FormActivate);
}

void TForm2::FormActivate() {
  Edit1->setFocus(Qt::ActiveWindowFocusReason);
  Edit1->selectAll();
}

}  // namespace talvira

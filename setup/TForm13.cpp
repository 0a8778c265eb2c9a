/*
 * Builds the sample-count prompt with its own field and OK and Cancel buttons at fixed positions;
 * tabbing runs from the field to OK to Cancel.
 */
#include "TForm13.h"

#include <QLineEdit>
#include <QPushButton>

namespace talvira {

TForm13::TForm13(QWidget* parent)
    : ModalDialog(QString(4, QChar(' ')) + QStringLiteral("Введите число отсчетов ИПФ "), 289, 114,
                  parent) {
  setObjectName(QStringLiteral("Form13"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(32, 24, 121, 21);
  BitBtn1 = AddOkButton(184, 16, 75, 25);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn2 = AddCancelButton(184, 48, 75, 25);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  setTabOrder(Edit1, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
}

}  // namespace talvira

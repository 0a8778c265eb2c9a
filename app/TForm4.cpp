/*
 * Builds the noise-level prompt at a fixed 324 by 142 size: a title indented by eleven spaces, one
 * line edit for the level, and OK and Cancel buttons placed to the edit's right.
 */
#include "TForm4.h"

#include <QLineEdit>
#include <QPushButton>

namespace talvira {

TForm4::TForm4(QWidget* parent)
    : ModalDialog(QString(11, QChar(' ')) + QStringLiteral("Введите уровень помехи"), 324, 142,
                  parent) {
  setObjectName(QStringLiteral("Form4"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(56, 32, 121, 21);
  BitBtn1 = AddOkButton(216, 16, 75, 25);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn2 = AddCancelButton(216, 56, 75, 25);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  // Tab then moves from the edit to OK, then to Cancel.
  setTabOrder(Edit1, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
}

}  // namespace talvira

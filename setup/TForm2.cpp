/*
 * Builds the plant order prompt with the same layout as PlantOrderDialog; each activation focuses
 * the field and selects its text.
 */
#include "TForm2.h"

#include <QLineEdit>
#include <QPushButton>

namespace talvira {

TForm2::TForm2(QWidget* parent)
    : PromptDialog({QString(15, QChar(' ')) + QStringLiteral("Введите порядок ОУ"), QSize(325, 153),
                    QRect(56, 40, 121, 21), QRect(208, 24, 75, 25), QRect(208, 64, 75, 25)},
                   parent) {
  setObjectName(QStringLiteral("Form2"));
  // Cancel comes before OK when tabbing from the field.
  setTabOrder(Edit1, BitBtn2);
  setTabOrder(BitBtn2, BitBtn1);
  // Connected to Activated, so focus and selection are reset at every activation, not only the
  // first.
  connect(this, &ModalDialog::Activated, this, &TForm2::FormActivate);
}

void TForm2::FormActivate() {
  Edit1->setFocus(Qt::ActiveWindowFocusReason);
  Edit1->selectAll();
}

}  // namespace talvira

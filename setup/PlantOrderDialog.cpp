#include "PlantOrderDialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace talvira {

PlantOrderDialog::PlantOrderDialog(QWidget* parent)
    : PromptDialog({QString(15, QChar(' ')) + tr("Введите порядок ОУ"), QSize(325, 153),
                    QRect(56, 40, 121, 21), QRect(208, 24, 75, 25), QRect(208, 64, 75, 25)},
                   parent) {
  setObjectName(QStringLiteral("Form2"));
  // Cancel comes before OK when tabbing from the field.
  setTabOrder(ValueField(), CancelButton());
  setTabOrder(CancelButton(), OkButton());
}

}  // namespace talvira

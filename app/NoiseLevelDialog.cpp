/*
 * A PromptDialog with the noise-level title, its fixed window size and the geometries passed in,
 * named Form4.
 */
#include "NoiseLevelDialog.h"

namespace talvira {

NoiseLevelDialog::NoiseLevelDialog(QWidget* parent)
    : PromptDialog({QString(11, QChar(' ')) + tr("Введите уровень помехи"), QSize(324, 142),
                    QRect(56, 32, 121, 21), QRect(216, 16, 75, 25), QRect(216, 56, 75, 25)},
                   parent) {
  setObjectName(QStringLiteral("Form4"));
}

}  // namespace talvira

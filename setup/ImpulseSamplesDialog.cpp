/*
 * Prompt for the number of impulse-response samples: a PromptDialog given a caption with four
 * spaces before it and one after.
 */
#include "ImpulseSamplesDialog.h"

namespace talvira {

ImpulseSamplesDialog::ImpulseSamplesDialog(QWidget* parent)
    : PromptDialog(
          {QString(4, QChar(' ')) + tr("Введите число отсчетов ИПФ") + QChar(' '), QSize(289, 114),
           QRect(32, 24, 121, 21), QRect(184, 16, 75, 25), QRect(184, 48, 75, 25)},
          parent) {
  setObjectName(QStringLiteral("Form13"));
}

}  // namespace talvira

/*
 * Prompt for the number of observations: a PromptDialog given a caption with fifteen spaces before
 * it and one after.
 */
#include "ObservationsPrompt.h"

namespace talvira {

ObservationsPrompt::ObservationsPrompt(QWidget* parent)
    : PromptDialog(
          {QString(15, QChar(0x20)) + tr("Введите количество наблюдений") + QChar(0x20),
           QSize(362, 108), QRect(48, 16, 121, 21), QRect(224, 8, 75, 25), QRect(224, 40, 73, 25)},
          parent) {
  setObjectName(QStringLiteral("Form10"));
}

}  // namespace talvira

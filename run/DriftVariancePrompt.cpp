/*
 * Prompt for the drift variance q: a PromptDialog given its caption, an outer size and three
 * rectangles.
 */
#include "DriftVariancePrompt.h"

namespace talvira {

DriftVariancePrompt::DriftVariancePrompt(QWidget* parent)
    : PromptDialog({tr("Введите дисперсию дрейфа параметров q"), QSize(372, 132),
                    QRect(32, 24, 121, 21), QRect(260, 16, 75, 25), QRect(260, 48, 75, 25)},
                   parent) {
  setObjectName(QStringLiteral("DriftVariancePrompt"));
}

}  // namespace talvira

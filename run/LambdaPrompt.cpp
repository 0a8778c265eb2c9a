/*
 * Prompt for the forgetting factor: a PromptDialog given its caption, an outer size and three
 * rectangles.
 */
#include "LambdaPrompt.h"

namespace talvira {

LambdaPrompt::LambdaPrompt(QWidget* parent)
    : PromptDialog({tr("Введите коэффициент забывания ЛЯМБДА"), QSize(372, 132),
                    QRect(32, 24, 121, 21), QRect(260, 16, 75, 25), QRect(260, 48, 75, 25)},
                   parent) {
  setObjectName(QStringLiteral("LambdaPrompt"));
}

}  // namespace talvira

/*
 * Prompt for the coefficient GAMMA: a PromptDialog given a caption led by nine spaces, an outer
 * size and three rectangles.
 */
#include "GammaPrompt.h"

namespace talvira {

GammaPrompt::GammaPrompt(QWidget* parent)
    : PromptDialog({QString(9, QChar(0x20)) + tr("Введите коэффициент  GAMMA"), QSize(332, 109),
                    QRect(64, 16, 121, 21), QRect(240, 16, 75, 25), QRect(240, 48, 75, 25)},
                   parent) {
  setObjectName(QStringLiteral("Form12"));
}

}  // namespace talvira

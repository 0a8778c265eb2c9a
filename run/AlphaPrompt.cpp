/*
 * Prompt for the coefficient ALPHA: a PromptDialog given a caption led by six spaces, an outer
 * size and three rectangles.
 */
#include "AlphaPrompt.h"

namespace talvira {

AlphaPrompt::AlphaPrompt(QWidget* parent)
    : PromptDialog({QString(6, QChar(0x20)) + tr("Введите коэффициент АЛЬФА"), QSize(312, 132),
                    QRect(32, 24, 121, 21), QRect(200, 16, 75, 25), QRect(200, 48, 75, 25)},
                   parent) {
  setObjectName(QStringLiteral("Form14"));
}

}  // namespace talvira

/*
 * Prompt for the trace limit of P: a PromptDialog given its caption, an outer size and three
 * rectangles.
 */
#include "TraceLimitPrompt.h"

namespace talvira {

TraceLimitPrompt::TraceLimitPrompt(QWidget* parent)
    : PromptDialog({tr("Введите предел следа P (пусто: без предела)"), QSize(412, 132),
                    QRect(32, 24, 121, 21), QRect(300, 16, 75, 25), QRect(300, 48, 75, 25)},
                   parent) {
  setObjectName(QStringLiteral("TraceLimitPrompt"));
}

}  // namespace talvira

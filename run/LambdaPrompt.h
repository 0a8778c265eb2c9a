#pragma once

#include "PromptDialog.h"

namespace talvira {

// The forgetting factor lambda of least squares with forgetting, in (0, 1].
class LambdaPrompt : public PromptDialog {
  Q_OBJECT
 public:
  explicit LambdaPrompt(QWidget* parent = nullptr);
};

}  // namespace talvira

#pragma once

#include "PromptDialog.h"

namespace talvira {

// The initial scale ALPHA of the least-squares matrix (method 0).
class AlphaPrompt : public PromptDialog {
  Q_OBJECT
 public:
  explicit AlphaPrompt(QWidget* parent = nullptr);
};

}  // namespace talvira

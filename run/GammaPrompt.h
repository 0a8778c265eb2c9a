#pragma once

#include "PromptDialog.h"

namespace talvira {

// The step coefficient GAMMA of estimation methods 1 to 7.
class GammaPrompt : public PromptDialog {
  Q_OBJECT
 public:
  explicit GammaPrompt(QWidget* parent = nullptr);
};

}  // namespace talvira

#pragma once

#include "PromptDialog.h"

namespace talvira {

// The noise-level dialog.
class NoiseLevelDialog : public PromptDialog {
  Q_OBJECT
 public:
  explicit NoiseLevelDialog(QWidget* parent = nullptr);
};

}  // namespace talvira

#pragma once

#include "PromptDialog.h"

namespace talvira {

// The noise-level dialog.
class TForm4 : public PromptDialog {
  Q_OBJECT
 public:
  explicit TForm4(QWidget* parent = nullptr);
};

}  // namespace talvira

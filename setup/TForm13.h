#pragma once

#include "PromptDialog.h"

namespace talvira {

// The impulse-response dialog: the number of samples.
class TForm13 : public PromptDialog {
  Q_OBJECT
 public:
  explicit TForm13(QWidget* parent = nullptr);
};

}  // namespace talvira

#pragma once

#include "PromptDialog.h"

namespace talvira {

// The impulse-response dialog: the number of samples.
class ImpulseSamplesDialog : public PromptDialog {
  Q_OBJECT
 public:
  explicit ImpulseSamplesDialog(QWidget* parent = nullptr);
};

}  // namespace talvira

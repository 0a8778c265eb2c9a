#pragma once

#include "PromptDialog.h"

namespace talvira {

// The variance r > 0 of the output noise in the Kalman filter.
class NoiseVariancePrompt : public PromptDialog {
  Q_OBJECT
 public:
  explicit NoiseVariancePrompt(QWidget* parent = nullptr);
};

}  // namespace talvira

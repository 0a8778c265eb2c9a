#pragma once

#include "PromptDialog.h"

namespace talvira {

// The variance q >= 0 of the parameters' random walk in the Kalman filter.
class DriftVariancePrompt : public PromptDialog {
  Q_OBJECT
 public:
  explicit DriftVariancePrompt(QWidget* parent = nullptr);
};

}  // namespace talvira

#pragma once

#include "PromptDialog.h"

namespace talvira {

// The number of observations N of a run.
class ObservationsPrompt : public PromptDialog {
  Q_OBJECT
 public:
  explicit ObservationsPrompt(QWidget* parent = nullptr);
};

}  // namespace talvira

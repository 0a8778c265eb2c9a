#pragma once

#include "PromptDialog.h"

namespace talvira {

// The largest trace of P for least squares with forgetting; empty: no limit.
class TraceLimitPrompt : public PromptDialog {
  Q_OBJECT
 public:
  explicit TraceLimitPrompt(QWidget* parent = nullptr);
};

}  // namespace talvira

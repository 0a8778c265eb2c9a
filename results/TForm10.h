#pragma once

#include "PromptDialog.h"

namespace talvira {

// The number of observations N of a run.
class TForm10 : public PromptDialog {
  Q_OBJECT
 public:
  explicit TForm10(QWidget* parent = nullptr);
};

}  // namespace talvira

#pragma once

#include "PromptDialog.h"

namespace talvira {

// The initial scale ALPHA of the least-squares matrix (method 0).
class TForm14 : public PromptDialog {
  Q_OBJECT
 public:
  explicit TForm14(QWidget* parent = nullptr);
};

}  // namespace talvira

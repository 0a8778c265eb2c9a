#pragma once

#include "PromptDialog.h"

namespace talvira {

// The step coefficient GAMMA of estimation methods 1 to 7.
class TForm12 : public PromptDialog {
  Q_OBJECT
 public:
  explicit TForm12(QWidget* parent = nullptr);
};

}  // namespace talvira

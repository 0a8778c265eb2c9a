#pragma once

#include "PromptDialog.h"

namespace talvira {

// The plant order dialog.
class PlantOrderDialog : public PromptDialog {
  Q_OBJECT
 public:
  explicit PlantOrderDialog(QWidget* parent = nullptr);
};

}  // namespace talvira

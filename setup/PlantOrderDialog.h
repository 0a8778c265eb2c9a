#pragma once

#include "PromptDialog.h"

namespace talvira {

// The plant order dialog.
class PlantOrderDialog : public PromptDialog {
  Q_OBJECT
 public:
  explicit PlantOrderDialog(QWidget* parent = nullptr);

 private:
  // Every activation: the order field gets the focus with its text selected,
  // ready to be typed over.
  void selectOrderText();
};

}  // namespace talvira

#pragma once

#include "PromptDialog.h"

namespace talvira {

// The plant order dialog.
class TForm2 : public PromptDialog {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);

  // Every activation: the order field gets the focus with its text selected,
  // ready to be typed over.
  void FormActivate();
};

}  // namespace talvira

#pragma once

#include <QDialog>

class QPushButton;

namespace talvira {

// Base of the program's small modal dialogs: fixed design size, the dialog
// font, "OK" (default button, Enter) and "Cancel" (Escape) with the platform's
// standard icons. Closing by the close box counts as Cancel. Dialogs are created
// once and hidden after each showing, so their fields keep the text last typed.
class ModalDialog : public QDialog {
  Q_OBJECT
 public:
  // Design sizes are outer sizes, frame and caption included; positions of
  // controls are client coordinates.
  static constexpr int kFrameWidth = 8;
  static constexpr int kFrameHeight = 27;

  ModalDialog(const QString& caption, int outerWidth, int outerHeight, QWidget* parent = nullptr);

  // Changes the outer size (the plant dialog's height depends on the order).
  void SetOuterSize(int outerWidth, int outerHeight);
  QSize OuterSize() const { return outerSize_; }

  // Runs the dialog modally; true when it was closed by OK.
  bool ShowModal();

 protected:
  QPushButton* AddOkButton(int left, int top, int width, int height);
  QPushButton* AddCancelButton(int left, int top, int width, int height);

 private:
  QSize outerSize_;
};

}  // namespace talvira

#pragma once

#include <QDialog>
#include <QPoint>
#include <functional>
#include <optional>

class QPushButton;
class QScrollArea;

namespace talvira {

// Base of the program's small modal dialogs: fixed size, the dialog
// font, "OK" (default button, Enter) and "Cancel" (Escape) with the platform's
// standard icons. Closing by the close box counts as Cancel. Dialogs are created
// once and hidden after each showing, so their fields keep the text last typed.
class ModalDialog : public QDialog {
  Q_OBJECT
 public:
  // Sizes given are outer sizes, frame and caption included; positions of
  // controls are client coordinates.
  static constexpr int kFrameWidth = 8;
  static constexpr int kFrameHeight = 27;

  ModalDialog(const QString& caption, int outerWidth, int outerHeight, QWidget* parent = nullptr);

  // Changes the outer size (the plant dialog's height depends on the order).
  void SetOuterSize(int outerWidth, int outerHeight);
  QSize OuterSize() const { return outerSize_; }

  // Shows the dialog at this outer top-left corner instead of centred.
  void SetScreenPosition(QPoint outerTopLeft) { screenPosition_ = outerTopLeft; }

  // Runs the dialog modally; true when it was closed by OK.
  bool ShowModal();

  // The widget that holds the controls: the dialog itself, or the scrolled
  // area once EnableScrolling() was called.
  QWidget* Client() const;

  // F1 in a dialog asks for the help on that window. The program installs the
  // handler; without one F1 does nothing.
  using HelpHandler = std::function<void(QWidget* window)>;
  static void SetHelpHandler(HelpHandler handler);
  static void RequestHelp(QWidget* window);

  // The dialog's "OK" and "Cancel"; null until added.
  QPushButton* OkButton() const { return okButton_; }
  QPushButton* CancelButton() const { return cancelButton_; }

 Q_SIGNALS:
  // At every showing, and whenever the user comes back to the dialog (the
  // focus is then already on its first control).
  void Activated();

 protected:
  // The control that takes the focus at every showing and whenever the dialog
  // becomes active; a field's whole text is then selected, so that typing
  // replaces it.
  void SetActivationFocus(QWidget* widget) { activationFocus_ = widget; }

  QPushButton* AddOkButton(int left, int top, int width, int height);
  QPushButton* AddCancelButton(int left, int top, int width, int height);

  // For dialogs whose run-time rows may reach below the lower edge: the
  // client area scrolls. Call before adding controls.
  void EnableScrolling();
  // Makes the scrolled area as large as its controls; call after adding or
  // removing controls.
  void FitClientToControls();

  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FocusFirstControl();

  QSize outerSize_;
  std::optional<QPoint> screenPosition_;
  QScrollArea* scrollArea_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QWidget* scrolled_ = nullptr;
  QWidget* activationFocus_ = nullptr;
};

}  // namespace talvira

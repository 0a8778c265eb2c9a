#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

// Answers modal dialogs the way Qt's own tests do: a timer fires inside the
// dialog's event loop, finds QApplication::activeModalWidget() and acts on it.
// Each showing of a window counts as a new dialog, so a dialog that is shown
// again (the same object) gets the next action.
class ModalDriver : public QObject {
 public:
  using Action = std::function<void(QWidget* modal)>;

  ModalDriver();
  ~ModalDriver() override;

  // Queues an action for the next modal showing, in order.
  void Expect(Action action);
  // Starts answering; call before the code that opens the first dialog.
  void Start(int timeoutMs = 5000);
  bool Done() const { return next_ == steps_.size(); }
  int Pending() const { return static_cast<int>(steps_.size() - next_); }
  // Titles of the modal windows that were answered, in order; a dialog shown
  // after the last expected one is rejected and listed as "(unexpected) <title>".
  const QStringList& Seen() const { return seen_; }

  // Helpers for actions.
  static void TypeInto(QWidget* modal, const QString& editName, const QString& text);
  static void ClickButton(QWidget* modal, const QString& text);  // by caption
  // The widget that a key pressed now reaches: the dialog's focus widget.
  static QWidget* KeyTarget(QWidget* modal);
  // Enter and Escape go to the focus widget, as a real key press does.
  static void PressEnter(QWidget* modal);
  static void PressEscape(QWidget* modal);
  static QString MessageText(QWidget* modal);  // text of a QMessageBox

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Poll();

  std::vector<Action> steps_;
  size_t next_ = 0;
  QHash<QWidget*, quint64> shownAt_;
  quint64 showCounter_ = 0;
  quint64 handled_ = 0;
  int timeoutMs_ = 5000;
  int waitedMs_ = 0;
  QStringList seen_;
  // Drivers may overlap; only the newest one closes dialogs nobody expected.
  static ModalDriver* newest_;
  ModalDriver* previous_ = nullptr;
};

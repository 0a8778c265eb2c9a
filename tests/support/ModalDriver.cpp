#include "ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

ModalDriver* ModalDriver::newest_ = nullptr;

ModalDriver::ModalDriver() : previous_(newest_) {
  newest_ = this;
  qApp->installEventFilter(this);
}

ModalDriver::~ModalDriver() {
  qApp->removeEventFilter(this);
  if (newest_ == this) newest_ = previous_;
}

bool ModalDriver::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isWindow()) shownAt_[widget] = ++showCounter_;
  }
  return false;
}

void ModalDriver::Expect(Action action) {
  steps_.push_back(std::move(action));
}

void ModalDriver::Start(int timeoutMs) {
  timeoutMs_ = timeoutMs;
  waitedMs_ = 0;
  QTimer::singleShot(0, this, [this] { Poll(); });
}

void ModalDriver::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal->isVisible()) {
    const quint64 shown = shownAt_.value(modal, 0);
    if (shown > handled_) {
      handled_ = shown;
      waitedMs_ = 0;
      // The next poll is queued first: the action may open a nested modal loop.
      QTimer::singleShot(0, this, [this] { Poll(); });
      if (next_ >= steps_.size()) {
        // A driver that is done leaves later dialogs to a newer driver.
        if (newest_ != this) return;
        // Nobody expected this dialog: close it rather than hang the test.
        seen_ << QStringLiteral("(unexpected) ") + modal->windowTitle();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
          dialog->reject();
        } else {
          modal->close();
        }
        return;
      }
      Action action = steps_[next_];
      ++next_;
      seen_ << modal->windowTitle();
      action(modal);
      return;
    }
  }
  waitedMs_ += 10;
  if (waitedMs_ > timeoutMs_) return;  // gives up; the test sees Pending() > 0
  QTimer::singleShot(10, this, [this] { Poll(); });
}

void ModalDriver::TypeInto(QWidget* modal, const QString& editName, const QString& text) {
  auto* edit = modal->findChild<QLineEdit*>(editName);
  if (edit == nullptr) return;
  edit->selectAll();
  edit->clear();
  QTest::keyClicks(edit, text);
}

void ModalDriver::ClickButton(QWidget* modal, const QString& text) {
  for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
    if (button->text() == text && button->isVisible()) {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  }
}

QWidget* ModalDriver::KeyTarget(QWidget* modal) {
  // A key goes where the dialog's focus is, even before the window system
  // has activated the dialog.
  QWidget* focus = modal->focusWidget();
  return focus != nullptr ? focus : modal;
}

void ModalDriver::PressEnter(QWidget* modal) {
  QTest::keyClick(KeyTarget(modal), Qt::Key_Return);
}

void ModalDriver::PressEscape(QWidget* modal) {
  QTest::keyClick(KeyTarget(modal), Qt::Key_Escape);
}

QString ModalDriver::MessageText(QWidget* modal) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  return box != nullptr ? box->text() : QString();
}

#include "ModalDialog.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "Fonts.h"

namespace talvira {

ModalDialog::ModalDialog(const QString& caption, int outerWidth, int outerHeight, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(caption);
  setFont(Fonts::DialogFont());
  // Modal to the main window only: the help window beside it stays usable.
  // Without a parent there is no window to be modal to, so it blocks all.
  setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  SetOuterSize(outerWidth, outerHeight);
}

namespace {

ModalDialog::HelpHandler& InstalledHelpHandler() {
  static ModalDialog::HelpHandler handler;
  return handler;
}

}  // namespace

void ModalDialog::SetHelpHandler(HelpHandler handler) {
  InstalledHelpHandler() = std::move(handler);
}

void ModalDialog::RequestHelp(QWidget* window) {
  if (InstalledHelpHandler()) {
    InstalledHelpHandler()(window);
  }
}

void ModalDialog::SetOuterSize(int outerWidth, int outerHeight) {
  outerSize_ = QSize(outerWidth, outerHeight);
  setFixedSize(outerWidth - kFrameWidth, outerHeight - kFrameHeight);
}

bool ModalDialog::ShowModal() {
  if (screenPosition_) {
    move(*screenPosition_);
  } else if (const QScreen* screen = QApplication::primaryScreen()) {
    // Centred on the screen at every showing.
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(outerSize_.width() / 2, outerSize_.height() / 2));
  }
  FitClientToControls();
  return exec() == QDialog::Accepted;
}

QWidget* ModalDialog::Client() const {
  return scrolled_ != nullptr ? scrolled_ : const_cast<ModalDialog*>(this);
}

void ModalDialog::EnableScrolling() {
  if (scrollArea_ != nullptr) {
    return;
  }
  scrollArea_ = new QScrollArea(this);
  scrollArea_->setObjectName(QStringLiteral("ClientScroll"));
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  scrollArea_->setWidgetResizable(false);
  scrollArea_->setGeometry(rect());
  scrolled_ = new QWidget;
  scrolled_->setObjectName(QStringLiteral("Client"));
  scrollArea_->setWidget(scrolled_);
  FitClientToControls();
}

void ModalDialog::FitClientToControls() {
  if (scrollArea_ == nullptr) {
    return;
  }
  // The scroll range reaches the lowest and rightmost control, as a form's does;
  // a small margin keeps the last row off the lower edge.
  constexpr int kBottomMargin = 8;
  QSize extent(0, 0);
  for (const QWidget* child : scrolled_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    extent = extent.expandedTo(
        QSize(child->geometry().right() + 1, child->geometry().bottom() + 1 + kBottomMargin));
  }
  const QSize available = scrollArea_->maximumViewportSize();
  const bool tall = extent.height() > available.height();
  const int barWidth = tall ? scrollArea_->verticalScrollBar()->sizeHint().width() : 0;
  scrolled_->resize(std::max(extent.width(), available.width() - barWidth),
                    std::max(extent.height(), available.height()));
}

void ModalDialog::keyPressEvent(QKeyEvent* event) {
  // The fields and buttons leave F1 to the dialog.
  if (event->matches(QKeySequence::HelpContents)) {
    RequestHelp(this);
    return;
  }
  QDialog::keyPressEvent(event);
}

void ModalDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (scrollArea_ != nullptr) {
    scrollArea_->setGeometry(rect());
    FitClientToControls();
  }
}

void ModalDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The focus starts at the same control at every showing. Qt would give it
  // back to the control that had it last and, were that Cancel, make Cancel
  // the default: Enter in a field must mean OK again.
  FocusFirstControl();
  if (okButton_ != nullptr) {
    okButton_->setDefault(true);
  }
  Q_EMIT Activated();
}

void ModalDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // A late activation may reach a dialog that has already closed.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) {
    FocusFirstControl();
    Q_EMIT Activated();
  }
}

void ModalDialog::FocusFirstControl() {
  if (activationFocus_ == nullptr) {
    return;
  }
  activationFocus_->setFocus(Qt::ActiveWindowFocusReason);
  if (auto* field = qobject_cast<QLineEdit*>(activationFocus_)) {
    field->selectAll();
  }
}

QPushButton* ModalDialog::AddOkButton(int left, int top, int width, int height) {
  auto* button = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                 QStringLiteral("OK"), Client());
  button->setObjectName(QStringLiteral("BitBtn1"));
  button->setGeometry(left, top, width, height);
  button->setAutoDefault(true);
  button->setDefault(true);
  connect(button, &QPushButton::clicked, this, &QDialog::accept);
  okButton_ = button;
  return button;
}

QPushButton* ModalDialog::AddCancelButton(int left, int top, int width, int height) {
  auto* button = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                 QStringLiteral("Cancel"), Client());
  button->setObjectName(QStringLiteral("BitBtn2"));
  button->setGeometry(left, top, width, height);
  // Focused, it takes Enter and Space like any push button.
  button->setAutoDefault(true);
  connect(button, &QPushButton::clicked, this, &QDialog::reject);
  cancelButton_ = button;
  return button;
}

}  // namespace talvira

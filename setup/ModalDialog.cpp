/*
 * Implements the base dialog: a fixed client size taken from the design outer size, centring on
 * the primary screen at each showing, and OK and Cancel buttons wired to accept and reject.
 */
#include "ModalDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "Fonts.h"

namespace talvira {

ModalDialog::ModalDialog(const QString& caption, int outerWidth, int outerHeight,
                         QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(caption);
  setFont(Fonts::DialogFont());
  setModal(true);
  SetOuterSize(outerWidth, outerHeight);
}

void ModalDialog::SetOuterSize(int outerWidth, int outerHeight) {
  outerSize_ = QSize(outerWidth, outerHeight);
  // The client size is the design size less the frame; a 472 x 380 design gives a fixed 464 x 353
  // client.
  setFixedSize(outerWidth - kFrameWidth, outerHeight - kFrameHeight);
}

bool ModalDialog::ShowModal() {
  // Centred on the screen at every showing, as designed.
  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // The outer size is used, so the frame counts in the centring. On a 1920 x 1040 area a 472 x
    // 380 dialog goes to (723, 329). Without a primary screen the position stays as it was.
    move(area.center() - QPoint(outerSize_.width() / 2, outerSize_.height() / 2));
  }
  return exec() == QDialog::Accepted;
}

QPushButton* ModalDialog::AddOkButton(int left, int top, int width, int height) {
  auto* button = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                 QStringLiteral("OK"), this);
  button->setObjectName(QStringLiteral("BitBtnOk"));
  button->setGeometry(left, top, width, height);
  button->setDefault(true);
  connect(button, &QPushButton::clicked, this, &QDialog::accept);
  return button;
}

QPushButton* ModalDialog::AddCancelButton(int left, int top, int width, int height) {
  auto* button = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                 QStringLiteral("Cancel"), this);
  button->setObjectName(QStringLiteral("BitBtnCancel"));
  button->setGeometry(left, top, width, height);
  // Cancel is not auto-default, so Enter triggers OK even while Cancel has the focus.
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, &QDialog::reject);
  return button;
}

}  // namespace talvira

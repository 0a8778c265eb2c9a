/*
 * Shows the program's critical message boxes, titled with the program's name. Show is Offer with
 * no extra button. Guard runs a command and turns a thrown exception's text into such a box,
 * through EngineText so that the engine's phrasing appears in the installed language. While a box
 * is open, the HelpKey filter answers F1 by asking ModalDialog for help.
 */
#include "ErrorBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <exception>

#include "EngineText.h"
#include "FloatError.h"
#include "ModalDialog.h"

namespace talvira {

namespace {

// F1 in a message box: the help's page on the program's messages. The box's
// button leaves F1 to the box.
class HelpKey : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true consumes the key press, so the box never sees F1; every other event passes on.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::HelpContents)) {
      ModalDialog::RequestHelp(qobject_cast<QWidget*>(watched));
      return true;
    }
    return false;
  }
};

}  // namespace

QString ErrorBox::WithFullStop(const QString& message) {
  // A full stop is added only when the last character sorts after '.'. For example, "Файл не
  // найден" gains one, while a text ending with '.', '!' or ')' (all at or below '.') stays as it
  // is.
  if (!message.isEmpty() && message.back() > QChar('.')) {
    return message + QChar('.');
  }
  return message;
}

void ErrorBox::Show(QWidget* parent, const QString& message) {
  Offer(parent, message, QString(), QString());
}

bool ErrorBox::Offer(QWidget* parent, const QString& message, const QString& advice,
                     const QString& action) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("ErrorBox", "Тальвира"),
                  WithFullStop(message), QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.setInformativeText(advice);
  QPushButton* offered = nullptr;
  // Ok stays the default and escape button, so Enter or Esc closes the box without taking the
  // offered action.
  if (!action.isEmpty()) {
    offered = box.addButton(action, QMessageBox::ActionRole);
    offered->setObjectName(QStringLiteral("OfferButton"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
  }
  // Like the dialogs: the help window stays usable while the message is shown.
  box.setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  HelpKey helpKey;
  box.installEventFilter(&helpKey);
  box.exec();
  // True only when the offered button was clicked; with no action it is always false.
  return offered != nullptr && box.clickedButton() == offered;
}

bool ErrorBox::Guard(QWidget* parent, const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const ProgramError& error) {
    Show(parent, EngineText::Translate(QString::fromUtf8(error.what())));
  } catch (const std::exception& error) {
    Show(parent, EngineText::Translate(QString::fromUtf8(error.what())));
  }
  return false;
}

}  // namespace talvira

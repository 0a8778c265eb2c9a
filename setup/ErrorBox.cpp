/*
 * Shows error messages in a critical message box titled "Тальвира" and runs commands under a guard
 * that turns ProgramError and std::exception into such a box.
 */
#include "ErrorBox.h"

#include <QMessageBox>
#include <exception>

#include "FloatError.h"

namespace talvira {

QString ErrorBox::WithFullStop(const QString& message) {
  // A full stop is added only when the last character's code is above that of '.'. A letter or
  // digit gets one, while text ending in '.', '!' or ')' stays as it is.
  if (!message.isEmpty() && message.back() > QChar('.')) {
    return message + QChar('.');
  }
  return message;
}

void ErrorBox::Show(QWidget* parent, const QString& message) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Тальвира"), WithFullStop(message),
                  QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("ErrorBox"));
  // Like the dialogs: the help window stays usable while the message is shown.
  box.setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  box.exec();
}

// Returns true only when the command finished without throwing; exceptions of any other type pass
// through uncaught.
bool ErrorBox::Guard(QWidget* parent, const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const ProgramError& error) {
    Show(parent, QString::fromUtf8(error.what()));
  } catch (const std::exception& error) {
    Show(parent, QString::fromUtf8(error.what()));
  }
  return false;
}

}  // namespace talvira

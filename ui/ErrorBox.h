#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace talvira {

// The one place where the program reports a failed command: an error message
// box, after which the program is idle and usable again.
class ErrorBox {
 public:
  // A full stop is appended when the message's last character sorts after the
  // full stop, as letters and digits do.
  static QString WithFullStop(const QString& message);

  static void Show(QWidget* parent, const QString& message);
  // The same box with a way out: `advice` under the message and a button
  // `action` beside OK. True when that button was chosen.
  static bool Offer(QWidget* parent, const QString& message, const QString& advice,
                    const QString& action);

  // Runs a command; a ProgramError (or any other exception) ends it and is shown.
  // Returns false when the command failed.
  static bool Guard(QWidget* parent, const std::function<void()>& command);
};

}  // namespace talvira

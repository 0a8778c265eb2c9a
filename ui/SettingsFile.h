#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace talvira {

// Where the program keeps what it remembers from one start to the next
// (recent experiments, window geometry): the user's settings, or a file of
// its own (the tests give one, so that they never touch the user's).
class SettingsFile {
 public:
  // An empty path: the user's settings (organisation and application name).
  static std::unique_ptr<QSettings> Open(const QString& path);
};

}  // namespace talvira

/*
 * Opens QSettings either at the default per-user location or as an INI file at the given path.
 */
#include "SettingsFile.h"

namespace talvira {

std::unique_ptr<QSettings> SettingsFile::Open(const QString& path) {
  if (path.isEmpty()) return std::make_unique<QSettings>();
  return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

}  // namespace talvira

#pragma once

#include <QCoreApplication>
#include <QStringList>

#include "Language.h"

namespace talvira {

// The probes speak the language the program would: the one given with
// "--lang CODE", otherwise the locale's. Returns the other arguments.
inline QStringList InstallProbeLanguage() {
  QStringList operands = QCoreApplication::arguments().mid(1);
  QString language = Language::FromEnvironment();
  const qsizetype at = operands.indexOf(QStringLiteral("--lang"));
  if (at >= 0 && at + 1 < operands.size()) {
    language = operands[at + 1];
    operands.remove(at, 2);
  }
  Language::Install(language);
  return operands;
}

}  // namespace talvira

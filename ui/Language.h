#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace talvira {

// The language the windows speak. The texts are written in Russian, the
// default; English comes from the translation catalogues built into the
// program (one per library). Numbers keep the regional decimal separator
// whatever the language.
class Language {
 public:
  static const QString kRussian;
  static const QString kEnglish;

  // The languages the program has texts for, Russian first.
  static QStringList Supported();

  // Reads an environment variable; empty when it is not set.
  using Variable = std::function<QString(const char* name)>;

  // The language of the user's locale, read as gettext reads it: LANGUAGE
  // (a list, first supported entry wins) unless the locale is C or POSIX,
  // then LC_ALL, LC_MESSAGES, LANG. Russian when none names a supported one.
  static QString FromEnvironment(const Variable& variable = SystemVariable);

  // Makes the language current for windows created from now on: loads its
  // catalogues (for Russian only Qt's own, for its standard buttons and
  // dialogs, when Qt's translations are installed). False, with Russian kept, when the code is
  // not supported or the program has no catalogue for it.
  static bool Install(const QString& code);

  // The language installed last; Russian until Install() succeeds.
  static QString Current();

  static QString SystemVariable(const char* name);
};

}  // namespace talvira

#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

namespace talvira {

namespace {

// One catalogue per library that has texts, built in under :/i18n.
const char* const kCatalogues[] = {"talvira_ui",  "talvira_setup",      "talvira_results",
                                   "talvira_run", "talvira_comparison", "talvira_help",
                                   "talvira_app"};

std::vector<std::unique_ptr<QTranslator>>& Installed() {
  static std::vector<std::unique_ptr<QTranslator>> translators;
  return translators;
}

QString& CurrentCode() {
  static QString code = Language::kRussian;
  return code;
}

// "en_US.UTF-8@euro" -> "en".
QString LanguagePart(const QString& locale) {
  QString code = locale.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
  return code.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
}

void RemoveTranslators() {
  for (const std::unique_ptr<QTranslator>& translator : Installed()) {
    QCoreApplication::removeTranslator(translator.get());
  }
  Installed().clear();
}

// Qt's own texts (standard buttons, file dialogs, print errors) are English;
// in Russian they come from Qt's catalogue, installed beside Qt
// (qt6-translations-l10n). Without it they stay English.
bool InstallQtCatalogue(const QString& code) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_") + code,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  QCoreApplication::installTranslator(translator.get());
  Installed().push_back(std::move(translator));
  return true;
}

}  // namespace

const QString Language::kRussian = QStringLiteral("ru");
const QString Language::kEnglish = QStringLiteral("en");

QStringList Language::Supported() {
  return {kRussian, kEnglish};
}

QString Language::SystemVariable(const char* name) {
  return qEnvironmentVariable(name);
}

QString Language::FromEnvironment(const Variable& variable) {
  QString locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = variable(name);
    if (!locale.isEmpty()) break;
  }
  QStringList candidates;
  // gettext ignores LANGUAGE when the locale is named "C" (POSIX is its other
  // name), and only then: C.UTF-8 takes LANGUAGE like any other locale.
  const bool untranslated =
      locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX");
  if (!untranslated) {
    candidates = variable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
  }
  candidates.append(locale);
  for (const QString& candidate : candidates) {
    const QString code = LanguagePart(candidate);
    if (Supported().contains(code)) return code;
  }
  return kRussian;
}

bool Language::Install(const QString& code) {
  if (!Supported().contains(code)) return false;
  RemoveTranslators();
  CurrentCode() = kRussian;
  if (code == kRussian) {
    InstallQtCatalogue(code);
    return true;
  }
  for (const char* catalogue : kCatalogues) {
    auto translator = std::make_unique<QTranslator>();
    // A library linked without its catalogue (a test of one library) just
    // keeps its Russian texts.
    if (translator->load(QStringLiteral(":/i18n/%1_%2.qm").arg(QLatin1String(catalogue), code))) {
      QCoreApplication::installTranslator(translator.get());
      Installed().push_back(std::move(translator));
    }
  }
  if (Installed().empty()) return false;
  CurrentCode() = code;
  return true;
}

QString Language::Current() {
  return CurrentCode();
}

}  // namespace talvira

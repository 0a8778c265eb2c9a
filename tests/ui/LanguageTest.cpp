// Which language the locale asks for, as gettext reads the environment.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>

#include "Language.h"

namespace talvira {
namespace {

// One environment: variables holds the values by name, and language is the expected code.
struct EnvironmentCase {
  const char* name;
  QHash<QString, QString> variables;
  const char* language;
};

// Gives each parameterised case its name in test output, instead of a byte dump.
void PrintTo(const EnvironmentCase& c, std::ostream* os) {
  *os << c.name;
}

class LanguageFromEnvironment : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(LanguageFromEnvironment, PicksTheLanguage) {
  const EnvironmentCase& c = GetParam();
  // The lookup reads the case's table rather than the real environment. QHash::value returns an
  // empty string for an absent name, so the machine's locale plays no part.
  const QString chosen = Language::FromEnvironment(
      [&c](const char* name) { return c.variables.value(QString::fromLatin1(name)); });
  EXPECT_EQ(chosen, QString::fromLatin1(c.language));
}

// Per the cases: LC_ALL wins over LC_MESSAGES, which wins over LANG. Only the language part before
// "_", "." or "@" counts, and an unsupported language falls back to "ru". LANGUAGE is read only
// when some locale is set and it is not C or POSIX. Its first supported entry wins: "de:en_GB:ru"
// skips de and takes en from en_GB. A LANGUAGE with no supported entry leaves the locale's choice.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageFromEnvironment,
    ::testing::Values(
        EnvironmentCase{"nothing set", {}, "ru"},
        EnvironmentCase{"English LANG", {{"LANG", "en_US.UTF-8"}}, "en"},
        EnvironmentCase{"Russian LANG", {{"LANG", "ru_RU.UTF-8"}}, "ru"},
        EnvironmentCase{"German LANG", {{"LANG", "de_DE.UTF-8"}}, "ru"},
        EnvironmentCase{"British, no territory dot", {{"LANG", "en_GB"}}, "en"},
        EnvironmentCase{"bare language", {{"LANG", "en"}}, "en"},
        EnvironmentCase{"modifier", {{"LANG", "en_IE@euro"}}, "en"},
        EnvironmentCase{
            "LC_ALL over LANG", {{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ru"},
        EnvironmentCase{"LC_MESSAGES over LANG",
                        {{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "ru_RU.UTF-8"}},
                        "en"},
        EnvironmentCase{"LANGUAGE list: first supported wins",
                        {{"LANGUAGE", "de:en_GB:ru"}, {"LANG", "ru_RU.UTF-8"}},
                        "en"},
        EnvironmentCase{"LANGUAGE Russian over an English LANG",
                        {{"LANGUAGE", "ru"}, {"LANG", "en_US.UTF-8"}},
                        "ru"},
        EnvironmentCase{"LANGUAGE without a supported entry",
                        {{"LANGUAGE", "de:fr"}, {"LANG", "en_US.UTF-8"}},
                        "en"},
        EnvironmentCase{
            "LANGUAGE ignored in the C locale", {{"LANGUAGE", "en"}, {"LC_ALL", "C"}}, "ru"},
        EnvironmentCase{
            "LANGUAGE ignored in POSIX", {{"LANGUAGE", "en"}, {"LC_ALL", "POSIX"}}, "ru"},
        // gettext compares the locale's name with "C" alone: C.UTF-8 takes LANGUAGE.
        EnvironmentCase{
            "LANGUAGE taken in C.UTF-8", {{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}}, "en"},
        EnvironmentCase{"LANGUAGE taken in C.UTF-8 of LC_ALL",
                        {{"LANGUAGE", "de:en"}, {"LC_ALL", "C.UTF-8"}, {"LANG", "ru_RU.UTF-8"}},
                        "en"},
        EnvironmentCase{"LANGUAGE ignored without any locale", {{"LANGUAGE", "en"}}, "ru"}));

// Install reports false for an unknown code and leaves the current language in place.
TEST(LanguageInstall, RefusesAnUnknownLanguageAndKeepsRussian) {
  ASSERT_TRUE(Language::Install(Language::kRussian));
  EXPECT_FALSE(Language::Install(QStringLiteral("de")));
  EXPECT_EQ(Language::Current(), Language::kRussian);
}

// Qt's own texts (standard buttons, file dialogs) speak the program's
// language: Qt's Russian catalogue comes with Qt's translations package.
TEST(LanguageInstall, QtOwnTextsFollowTheLanguage) {
  // Without Qt's Russian catalogue the Russian texts cannot appear, so the test skips rather than
  // fails.
  const QString catalogue =
      QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
  if (!QFileInfo::exists(catalogue)) {
    GTEST_SKIP() << "Qt's Russian catalogue is not installed (" << catalogue.toStdString()
                 << ", Debian package qt6-translations-l10n)";
  }
  auto cancelText = [] {
    // Each call builds a new box, and fileDialogTexts a new dialog, so their texts are read after
    // the latest Install.
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
  };
  auto fileDialogTexts = [] {
    QFileDialog dialog;
    // Qt's own widget dialog, whose labels can be found as QLabel children.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    return texts;
  };
  ASSERT_TRUE(Language::Install(Language::kRussian));
  EXPECT_EQ(cancelText(), QStringLiteral("Отмена"));
  // On failure this prints every label text, joined by "|".
  EXPECT_TRUE(fileDialogTexts().contains(QStringLiteral("Перейти к:")))
      << fileDialogTexts().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(Language::Install(Language::kEnglish));
  EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
  EXPECT_TRUE(fileDialogTexts().contains(QStringLiteral("Look in:")));
  // Leaves Russian installed for the tests that follow.
  ASSERT_TRUE(Language::Install(Language::kRussian));
}

}  // namespace
}  // namespace talvira

/*
 * Declares the program's options and sets the application name and version in the constructor, so
 * every instance describes the same command line. AnswerInformationRequest parses main()'s raw
 * arguments before any QApplication exists. It answers --help or --version on standard output, and
 * returns nothing when neither is asked for. Parse runs later on the arguments Qt leaves and
 * checks them fully. ExperimentPath and LanguageCode read the parser afterwards, so their values
 * only count once Parse has returned true.
 */
#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCoreApplication>
#include <cstdio>

#include "BuildInfo.h"
#include "Language.h"

namespace talvira {

CommandLine::CommandLine() {
  // Set here because AnswerInformationRequest and Parse's error message both read the name and
  // version from QCoreApplication.
  QCoreApplication::setApplicationName(QStringLiteral("talvira"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(build_info::kVersion));
  parser_.setApplicationDescription(
      QStringLiteral("Talvira: adaptive identification of a linear plant with an adjustable "
                     "model.\nThe program opens its main window. It also takes Qt's own "
                     "options,\nsuch as -platform and -style."));
  // Not addHelpOption(): its --help-all would list Qt's options only as far as
  // a program without a display knows them.
  parser_.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                       QStringLiteral("Displays this help.")));
  // Adds -v and --version. AnswerInformationRequest answers them itself rather than through the
  // parser.
  parser_.addVersionOption();
  parser_.addOption(QCommandLineOption(
      QStringLiteral("lang"),
      QStringLiteral("The language of the windows: %1. Without it the locale decides "
                     "(LANGUAGE, LC_ALL, LC_MESSAGES, LANG): English for an English "
                     "locale, Russian otherwise.")
          .arg(Language::Supported().join(QStringLiteral(" or "))),
      QStringLiteral("LANGUAGE")));
  parser_.addPositionalArgument(
      QStringLiteral("EXPERIMENT"),
      QStringLiteral("An experiment file (.json) to open after the About window."),
      QStringLiteral("[EXPERIMENT]"));
}

std::optional<int> CommandLine::AnswerInformationRequest(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    // Each argument is decoded with the local 8-bit codec, the form in which argv arrives.
    arguments.append(QString::fromLocal8Bit(argv[i]));
  }
  CommandLine commandLine;
  QCommandLineParser& parser = commandLine.parser_;
  // Mistakes are reported later, once Qt has taken its own options away.
  parser.parse(arguments);
  const bool help = parser.isSet(QStringLiteral("help"));
  if (!help && !parser.isSet(QStringLiteral("version"))) {
    // Neither option asked for: main goes on to build QApplication, and the arguments are parsed
    // again later by Parse.
    return std::nullopt;
  }
  // The help's usage line names the program as it was started.
  const QCoreApplication application(argc, argv);
  if (help) {
    std::fputs(qPrintable(parser.helpText()), stdout);
  } else {
    std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                qPrintable(QCoreApplication::applicationVersion()));
  }
  // Both answers end the program with exit status 0.
  return 0;
}

bool CommandLine::Parse(const QStringList& arguments) {
  QString error;
  if (!parser_.parse(arguments)) {
    error = parser_.errorText();
  } else if (parser_.positionalArguments().size() > 1) {
    // Two file arguments, such as "a.json b.json", are refused here.
    error = QStringLiteral("Only one experiment file can be opened.");
  } else if (parser_.isSet(QStringLiteral("lang")) &&
             !Language::Supported().contains(LanguageCode())) {
    error = QStringLiteral("Unknown language '%1': the program speaks %2.")
                .arg(LanguageCode(), Language::Supported().join(QStringLiteral(" and ")));
  } else {
    return true;
  }
  // With the name set in the constructor, this prints for example "talvira: Only one experiment
  // file can be opened." and then "Try 'talvira --help'." on the next line.
  std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n",
               qPrintable(QCoreApplication::applicationName()), qPrintable(error),
               qPrintable(QCoreApplication::applicationName()));
  return false;
}

QString CommandLine::ExperimentPath() const {
  const QStringList files = parser_.positionalArguments();
  // Parse allows at most one positional argument, so the first one is the only one.
  return files.isEmpty() ? QString() : files.first();
}

QString CommandLine::LanguageCode() const {
  // Empty when --lang was not given.
  return parser_.value(QStringLiteral("lang"));
}

}  // namespace talvira

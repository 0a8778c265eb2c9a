// Talvira: an adaptive identification system with an adjustable model.
#include <QApplication>

#include "CommandLine.h"
#include "Fonts.h"
#include "Language.h"
#include "Program.h"

using namespace talvira;

int main(int argc, char** argv) {
  // --help and --version need no display.
  if (const std::optional<int> status = CommandLine::AnswerInformationRequest(argc, argv)) {
    return *status;
  }
  QApplication application(argc, argv);
  CommandLine commandLine;
  if (!commandLine.Parse(QApplication::arguments())) {
    return CommandLine::kExitBadArguments;
  }
  // Where QSettings keeps the recent experiments.
  QApplication::setOrganizationName(QStringLiteral("Talvira"));
  QApplication::setApplicationName(QStringLiteral("talvira"));
  Fonts::Install();
  // Before any window exists: each takes its texts when it is built.
  const QString language = commandLine.LanguageCode();
  Language::Install(language.isEmpty() ? Language::FromEnvironment() : language);

  Program program;
  // talvira [EXPERIMENT.json]: the file is opened after the About window.
  if (const QString path = commandLine.ExperimentPath(); !path.isEmpty()) {
    program.OpenAtStart(path);
  }
  program.Show();
  return application.exec();
}

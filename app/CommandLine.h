#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <optional>

namespace talvira {

// The window program's command line: --help, --version, --lang and an
// experiment file to open at start. --help and --version are answered on
// standard output before Qt opens its display, so they work without one.
class CommandLine {
 public:
  // Exit status for arguments the program does not know.
  static constexpr int kExitBadArguments = 2;

  CommandLine();

  // Answers --help or --version when the arguments ask for one and
  // returns the exit status; otherwise nothing. Called with main()'s arguments
  // before QApplication exists (Qt's own options are still among them then).
  static std::optional<int> AnswerInformationRequest(int argc, char** argv);

  // Reads the arguments QApplication left over; on a mistake writes it to
  // standard error and returns false.
  bool Parse(const QStringList& arguments);

  // The experiment file named on the command line; empty when none.
  QString ExperimentPath() const;

  // The language asked for by --lang; empty when the locale decides.
  QString LanguageCode() const;

 private:
  QCommandLineParser parser_;
};

}  // namespace talvira

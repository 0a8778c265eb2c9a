#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "AlphaPrompt.h"
#include "ExperimentState.h"
#include "GammaPrompt.h"
#include "ObservationsPrompt.h"
#include "ResultsWindow.h"
#include "RunCommand.h"

namespace talvira {

// What the X11 probes share: a real run of the run command with a fixed seed
// into a results window, and a line protocol over standard input and output.
// The prompts are filled in beforehand and accepted as they appear; "READY"
// is printed once the results window is shown, "CLOSED" when it has been
// closed (after "ERROR <text>" if the run failed).
class ProbeSession : public QObject {
 public:
  // Prints one line of the protocol at once.
  static void Say(const QString& line);

  ProbeSession(ExperimentState& state, const QString& title, const QString& observations);

  ResultsWindow& Results() { return resultsWindow_; }

  // Answers each line read from standard input, split at spaces. Called from
  // the event loop, so that a click that opens a message box does not hold up
  // the reading of the next line.
  void SetCommands(std::function<void(const QStringList& words)> commands);
  // Shown the active modal window every watch tick, once the prompts and the
  // results window have had their turn.
  void SetModalWatch(std::function<void(QWidget* modal)> watch);

  // Runs the command in the event loop until the results window is closed;
  // returns the program's exit status.
  int Exec();

 private:
  void Watch();
  void ReadLine();

  QWidget mainWindow_;  // a stand-in for the owner of the dialogs in the program
  ObservationsPrompt observationsPrompt_;
  ResultsWindow resultsWindow_;
  GammaPrompt gammaPrompt_;
  AlphaPrompt alphaPrompt_;
  RunCommand command_;
  QSocketNotifier input_;
  QTimer watch_;
  bool ready_ = false;
  std::function<void(const QStringList&)> commands_;
  std::function<void(QWidget*)> modalWatch_;
};

}  // namespace talvira

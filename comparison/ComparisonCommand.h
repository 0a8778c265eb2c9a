#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <memory>
#include <optional>

#include "ComparisonSettings.h"
#include "ExperimentState.h"

namespace talvira {

class AlphaPrompt;
class CompareDialog;
class GammaPrompt;
class MethodComparisonWindow;
class MethodRunner;
class ObservationsPrompt;
class RunCommand;

// The command "СРАВНИТЬ МЕТОДЫ…": asks which methods to compare and with which
// coefficients, count and seed, runs them side by side with a progress bar
// and a Cancel, and shows the comparison window. The experiment in force is
// not changed; only repeating a row as a single run does what "РЕШЕНИЕ" does.
// Errors are thrown as ProgramError for the caller's error box.
class ComparisonCommand {
  Q_DECLARE_TR_FUNCTIONS(talvira::ComparisonCommand)

 public:
  ComparisonCommand(ExperimentState& state, CompareDialog& dialog, MethodComparisonWindow& window,
                    RunCommand& runCommand, ObservationsPrompt& observationsPrompt,
                    GammaPrompt& gammaPrompt, AlphaPrompt& alphaPrompt);
  ~ComparisonCommand();

  // Threads the runs use; the processor's cores by default.
  void SetThreadCount(int threadCount) { threadCount_ = threadCount; }
  // How long the runs go on before the progress window shows; a short
  // comparison goes straight to its window.
  void SetProgressDelay(int milliseconds) { progressDelayMs_ = milliseconds; }
  // What the comparison remembers goes to this settings file instead of the
  // user's settings.
  void SetSettingsFile(const QString& path) { settings_.SetFile(path); }

  void Execute();

  // Row `row` of the comparison shown, as a single run of "РЕШЕНИЕ": the
  // method chosen, its prompts filled with the comparison's count and
  // coefficient, the run seeded with the comparison's seed, and the model
  // started from the comparison's initial values.
  void Repeat(int row);

  // The comparison of the last Execute while its window is open; null otherwise.
  const MethodRunner* Runner() const { return runner_.get(); }

 private:
  void CheckSetup() const;
  // The coefficient fields: at the first showing the coefficient last used
  // for each method, else its default; later, the coefficient of a run of
  // "РЕШЕНИЕ" made since, for its method.
  void FillCoefficients();
  // Shows the dialog where it was last time, on the screen; true when confirmed.
  bool AskWhereItWas();
  // The chart scales and the geometry of the window, as last time.
  void ShowWindow();
  // Runs the comparison with its progress dialog; false when cancelled.
  bool RunWithProgress(MethodRunner& runner);

  ExperimentState& state_;
  CompareDialog& dialog_;
  MethodComparisonWindow& window_;
  RunCommand& runCommand_;
  ObservationsPrompt& observationsPrompt_;
  GammaPrompt& gammaPrompt_;
  AlphaPrompt& alphaPrompt_;
  int threadCount_;
  int progressDelayMs_ = 500;
  std::unique_ptr<MethodRunner> runner_;
  QStringList coefficientTexts_;
  ComparisonSettings settings_;
  bool coefficientsFilled_ = false;
  // The last run of "РЕШЕНИЕ" whose coefficient went into the fields: its
  // seed, method and coefficient.
  struct RunSeen {
    std::optional<std::uint32_t> seed;
    Method method;
    double coefficient;
    bool operator==(const RunSeen&) const = default;
  };
  std::optional<RunSeen> runSeen_;
};

}  // namespace talvira

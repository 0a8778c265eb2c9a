#pragma once

#include <QCoreApplication>
#include <cstdint>
#include <functional>
#include <optional>

#include "ExperimentState.h"

namespace talvira {

class PromptDialog;
class RunCollector;
class ObservationsPrompt;
class ResultsWindow;
class GammaPrompt;
class AlphaPrompt;

// The command "РЕШЕНИЕ": asks for the number of observations and the method's
// coefficient, runs the experiment and shows its results window. Errors are
// thrown as ProgramError (or FloatError) for the caller's error box; the
// results window then holds its first page alone again.
class RunCommand {
  Q_DECLARE_TR_FUNCTIONS(talvira::RunCommand)

 public:
  // The charts keep every point, so the window program caps a run here.
  static constexpr std::int32_t kMaxObservations = 1000000;

  RunCommand(ExperimentState& state, ObservationsPrompt& observationsPrompt,
             ResultsWindow& resultsWindow, GammaPrompt& gammaPrompt, AlphaPrompt& alphaPrompt);

  // Where the run's random generator is seeded from; the clock by default.
  void SetSeedSource(std::function<std::uint32_t()> seedSource);

  void Execute();

  // The seed of the experiment in force: the one given with an opened
  // experiment (the next run uses it instead of the clock), then the one of
  // each run; none when neither has happened.
  void SetExperimentSeed(std::optional<std::uint32_t> seed);
  std::optional<std::uint32_t> ExperimentSeed() const { return seed_; }
  // The settings as the last run started, model parameters included (a run
  // with given initial values may start from an earlier run's estimates);
  // null before any run and after a new seed was given.
  const ExperimentSetup* LastRunStart() const { return lastRunStart_ ? &*lastRunStart_ : nullptr; }

 private:
  void CheckSetup() const;
  // The prompts; false when the run was cancelled.
  bool AskParameters();
  // true when the dialog was confirmed and its number stored.
  bool AskCoefficient(PromptDialog& dialog, double& coefficient);
  void RunAndShow();
  void RunOnce(std::uint32_t seed);
  void Fill(RunCollector& collector);

  ExperimentState& state_;
  ObservationsPrompt& observationsPrompt_;
  ResultsWindow& resultsWindow_;
  GammaPrompt& gammaPrompt_;
  AlphaPrompt& alphaPrompt_;
  std::function<std::uint32_t()> seedSource_;
  std::optional<std::uint32_t> seed_;
  std::optional<ExperimentSetup> lastRunStart_;
  bool seedForNextRun_ = false;
};

}  // namespace talvira

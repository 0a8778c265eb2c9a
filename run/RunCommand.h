#pragma once

#include <QCoreApplication>
#include <cstdint>
#include <functional>
#include <optional>

#include "ExperimentState.h"

namespace talvira {

class PromptDialog;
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

  // The run takes the seed given with the experiment (state.record) if there
  // is one, else one from the seed source; it records its seed and its start
  // there.
  void Execute();
  // The same with this seed, whatever the experiment gives.
  void ExecuteWithSeed(std::uint32_t seed);

 private:
  void CheckSetup() const;
  // The prompts; false when the run was cancelled.
  bool AskParameters();
  // true when the dialog was confirmed and its number stored.
  bool AskCoefficient(PromptDialog& dialog, double& coefficient);
  void Run(std::optional<std::uint32_t> seed);
  void RunAndShow(std::optional<std::uint32_t> seed);

  ExperimentState& state_;
  ObservationsPrompt& observationsPrompt_;
  ResultsWindow& resultsWindow_;
  GammaPrompt& gammaPrompt_;
  AlphaPrompt& alphaPrompt_;
  std::function<std::uint32_t()> seedSource_;
};

}  // namespace talvira

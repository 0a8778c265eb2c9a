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
class LambdaPrompt;
class TraceLimitPrompt;
class DriftVariancePrompt;
class NoiseVariancePrompt;

// The command "РЕШЕНИЕ": asks for the number of observations and the method's
// coefficient (then λ and the trace limit of least squares with forgetting, or
// q and r of the Kalman filter), runs the experiment and shows its results window. Errors are
// thrown as ProgramError (or FloatError) for the caller's error box; the
// results window then holds its first page alone again.
class RunCommand {
  Q_DECLARE_TR_FUNCTIONS(talvira::RunCommand)

 public:
  // The charts keep every point, so the window program caps a run here.
  static constexpr std::int32_t kMaxObservations = 1000000;

  // The prompts of the methods added after the designed ones.
  struct TrackingPrompts {
    LambdaPrompt& lambda;
    TraceLimitPrompt& traceLimit;
    DriftVariancePrompt& driftVariance;
    NoiseVariancePrompt& noiseVariance;
  };

  RunCommand(ExperimentState& state, ObservationsPrompt& observationsPrompt,
             ResultsWindow& resultsWindow, GammaPrompt& gammaPrompt, AlphaPrompt& alphaPrompt);

  // Until they are attached, those methods run with the coefficients the
  // experiment holds, unasked.
  void AttachTrackingPrompts(const TrackingPrompts& prompts) { trackingPrompts_.emplace(prompts); }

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
  // After N is known: the plant's changes as a schedule of this run.
  void CheckPlantChanges() const;
  // The prompts; false when the run was cancelled.
  bool AskParameters();
  // true when the dialog was confirmed and its number stored.
  bool AskCoefficient(PromptDialog& dialog, double& coefficient);
  // The further coefficients of the forgetting least squares and of the Kalman
  // filter: each prompt shows the value last used; a value outside its range
  // ends the command with a message, storing nothing. false when cancelled.
  bool AskTrackingCoefficients();
  void Run(std::optional<std::uint32_t> seed);
  void RunAndShow(std::optional<std::uint32_t> seed);

  ExperimentState& state_;
  ObservationsPrompt& observationsPrompt_;
  ResultsWindow& resultsWindow_;
  GammaPrompt& gammaPrompt_;
  AlphaPrompt& alphaPrompt_;
  std::optional<TrackingPrompts> trackingPrompts_;
  std::function<std::uint32_t()> seedSource_;
};

}  // namespace talvira

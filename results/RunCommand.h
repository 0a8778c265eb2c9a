#pragma once

#include <cstdint>
#include <functional>

#include "ExperimentState.h"

namespace talvira {

class PromptDialog;
class RunCollector;
class TForm10;
class TForm11;
class TForm12;
class TForm14;

// The command "РЕШЕНИЕ": asks for the number of observations and the method's
// coefficient, runs the experiment and shows its results window. Errors are
// thrown as ProgramError (or FloatError) for the caller's error box; the
// results window then holds its first page alone again.
class RunCommand {
 public:
  // The charts keep every point, so the window program caps a run here.
  static constexpr std::int32_t kMaxObservations = 1000000;

  RunCommand(ExperimentState& state, TForm10& form10, TForm11& form11, TForm12& form12,
             TForm14& form14);

  // Where the run's random generator is seeded from; the clock by default.
  void SetSeedSource(std::function<std::uint32_t()> seedSource);

  void Execute();

 private:
  void CheckSetup() const;
  // The prompts; false when the run was cancelled.
  bool AskParameters();
  // true when the dialog was confirmed and its number stored.
  bool AskCoefficient(PromptDialog& dialog, double& coefficient);
  void RunAndShow();
  void Fill(RunCollector& collector);

  ExperimentState& state_;
  TForm10& form10_;
  TForm11& form11_;
  TForm12& form12_;
  TForm14& form14_;
  std::function<std::uint32_t()> seedSource_;
};

}  // namespace talvira

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ExperimentState.h"
#include "RunObserver.h"

namespace talvira {

// How close the model's parameters come to the plant's over a run:
// the relative parameter error ||theta_model - theta*(k)|| / ||theta*(k)||
// (Euclidean norms) at every iteration, against the plant of the same
// iteration (RunState::PlantTheta, which the plant's changes move), the first
// iteration from which it stays below 10 % and below 1 %, its mean over the
// iterations, and how long it took to settle after each change of the plant.
// Parameters are paired as the results window's comparison table pairs them,
// ModelTheta[i] with theta*_i, over the parameters the two share:
// i = 1..min(M, 2n+1). Values are those the observer sees, before the
// iteration's update, as the parameter charts and the table show them; the
// error "at the end" is thus the table's, at iteration N. Memory grows with
// the number of plant changes only.
class ParameterConvergence : public RunObserver {
 public:
  static constexpr double kCoarseBound = 0.1;  // 10 %
  static constexpr double kFineBound = 0.01;   // 1 %

  // The relative parameter error of the setup's model against `plant`; NaN
  // when it is undefined (no shared parameter, or the plant's ones all zero).
  static double RelativeError(const ExperimentSetup& setup, const double* plant);
  // Against the setup's ObjectTheta.
  static double RelativeError(const ExperimentSetup& setup);
  // Against theta*(k) of the state's iteration.
  static double RelativeError(const ExperimentState& state);

  // How the error settled after one change of the plant: the change's first
  // iteration (a drift's first iteration too), and the number of iterations
  // from there until the error stayed below 10 % up to the next change (or
  // the last iteration observed): 0 when it never rose to 10 %, none when it
  // was not below 10 % at the end of that stretch.
  struct Settling {
    std::int32_t at = 0;
    std::optional<std::int32_t> settledAfter;
  };

  ParameterConvergence();

  void OnIteration(const ExperimentState& state) override;
  // The error of iteration k; iterations come in increasing k.
  void Add(std::int32_t k, double error);

  // The error of the last iteration added; NaN before the first.
  double LastError() const { return lastError_; }
  // The first iteration from which every error added stays below the bound
  // (strictly); none when the last error is not below it, or undefined.
  std::optional<std::int32_t> SettledBelowCoarse() const { return coarse_.Settled(); }
  std::optional<std::int32_t> SettledBelowFine() const { return fine_.Settled(); }
  // The mean of every error added (NaN when one was undefined, or none added).
  double MeanError() const;
  // One entry per change of the plant that began among the iterations
  // observed, in their order.
  std::vector<Settling> Settlings() const;

 private:
  // Where the current stretch of errors below a bound began.
  class Stretch {
   public:
    explicit Stretch(double bound) : bound_(bound) {}
    void Add(std::int32_t k, double error);
    std::optional<std::int32_t> Settled() const { return start_; }
    void Restart() { start_.reset(); }

   private:
    double bound_;
    std::optional<std::int32_t> start_;
  };

  double lastError_;
  Stretch coarse_{kCoarseBound};
  Stretch fine_{kFineBound};
  long double errorSum_ = 0.0L;
  std::int64_t errorCount_ = 0;
  // The changes done, and the stretch below 10 % since the last of them.
  std::vector<Settling> settlings_;
  Stretch sinceChange_{kCoarseBound};
  std::size_t nextChange_ = 0;
};

}  // namespace talvira

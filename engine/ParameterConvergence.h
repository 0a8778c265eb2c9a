#pragma once

#include <cstdint>
#include <optional>

#include "ExperimentState.h"
#include "RunObserver.h"

namespace talvira {

// How close the model's parameters come to the plant's over a run:
// the relative parameter error ||theta_model - theta_plant|| / ||theta_plant||
// (Euclidean norms) at every iteration, and the first iteration from which it
// stays below 10 % and below 1 %. Parameters are paired as the results
// window's comparison table pairs them, ModelTheta[i] with ObjectTheta[i], over
// the parameters the two share: i = 1..min(M, 2n+1). Values are those the
// observer sees, before the iteration's update, as the parameter charts and the
// table show them; the error "at the end" is thus the table's, at iteration N.
// Constant memory, whatever the number of iterations.
class ParameterConvergence : public RunObserver {
 public:
  static constexpr double kCoarseBound = 0.1;  // 10 %
  static constexpr double kFineBound = 0.01;   // 1 %

  // The relative parameter error of the state's current parameters; NaN when
  // it is undefined (no shared parameter, or the plant's ones all zero).
  static double RelativeError(const ExperimentSetup& setup);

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

 private:
  // Where the current stretch of errors below a bound began.
  class Stretch {
   public:
    explicit Stretch(double bound) : bound_(bound) {}
    void Add(std::int32_t k, double error);
    std::optional<std::int32_t> Settled() const { return start_; }

   private:
    double bound_;
    std::optional<std::int32_t> start_;
  };

  double lastError_;
  Stretch coarse_{kCoarseBound};
  Stretch fine_{kFineBound};
};

}  // namespace talvira

#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "ExperimentState.h"

namespace talvira {

// The coefficient a method is run with: ALPHA (the initial covariance of least
// squares, with or without forgetting, and of the Kalman filter) or GAMMA (the
// step of the gradient methods). Forgetting least squares and the Kalman
// filter take further coefficients of their own (MethodChoice, ExperimentSetup).
enum class Coefficient : std::uint8_t { kAlpha, kGamma };

// One correction of ModelTheta from the plant output y and the model output ym
// of iteration state.run.IterationIndex. Throws FloatError.
using MethodUpdate = void (*)(ExperimentState& state, double y, double ym);

// Everything the program knows about one estimation method.
struct MethodEntry {
  Method id;
  const char* key;  // its name in experiment files: "rls", "stochastic-approximation", ...
  Coefficient coefficient;
  MethodUpdate update;
};

// A method to run and its coefficient (ALPHA or GAMMA, as the method takes).
struct MethodChoice {
  Method method = Method::kRls;
  double coefficient = 0;
  // The further coefficients of the forgetting least squares (lambda, trace
  // limit) and of the Kalman filter (drift and noise variances), as in the setup.
  double lambda = 1;
  double traceLimit = 0;
  double driftVariance = 0;
  double noiseVariance = 1;

  // Stores the method and its coefficient in the setup; the other coefficient keeps its value.
  void ApplyTo(ExperimentSetup& setup) const;

  // The ranges the prompts and the experiment files accept: lambda in (0, 1],
  // a trace limit above 0 (0 in the setup: none), q >= 0, r > 0.
  static bool LambdaAccepted(double value) { return value > 0 && value <= 1; }
  static bool TraceLimitAccepted(double value) { return value > 0; }
  static bool DriftVarianceAccepted(double value) { return value >= 0; }
  static bool NoiseVarianceAccepted(double value) { return value > 0; }
};

// The one list of the estimation methods, in menu order. The run loop, the
// menu, the comparison, the experiment files and the batch tool all read it:
// a new method is a row here, its update function and its caption.
class MethodTable {
 public:
  // The rows of the table; checked against the rows when it is compiled.
  static constexpr std::size_t kCount = 10;

  static std::span<const MethodEntry> All();
  // The entry of a method; null for a value outside the table.
  static const MethodEntry* Find(Method id);
  // The method a file key names; exact, case-sensitive match; null for none.
  static const MethodEntry* FromKey(std::string_view key);

  // The file key of a method; null for a value outside the table.
  static const char* Key(Method id);
  // Whether the method is run with ALPHA; every other value takes GAMMA.
  static bool TakesAlpha(Method id);
  // The update of a method; one that changes nothing for a value outside the table.
  static MethodUpdate UpdateOf(Method id);
};

}  // namespace talvira

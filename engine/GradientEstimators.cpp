#include "GradientEstimators.h"

#include <cstring>

#include "CheckedMath.h"
#include "Real6.h"

namespace talvira {

namespace {

// 0 for 0, otherwise +1 or -1; never divides.
inline double Sign(double d) {
  return static_cast<double>((d > 0) - (d < 0));
}

// theta_i := theta_i + Correction(i) for i = 1..M. The new values are formed
// in double and stored all at once when every one is finite; otherwise they
// are stored one by one in increasing i with the failing one recomputed with
// extended intermediates, so corrections before a fault stay stored.
template <typename Correction, typename ExtendedCorrection>
inline void Correct(ExperimentState& state, Correction correction,
                    ExtendedCorrection extendedCorrection) {
  const int m = state.setup.ModelParamCount;
  if (m <= 0) {
    return;
  }
  double* theta = state.setup.ModelTheta.data();
  double next[kModelCapacity];
  for (int i = 0; i < m; ++i) {
    next[i] = theta[i] + correction(i);
  }
  if (CheckedMath::AllFinite(next, m)) [[likely]] {
    std::memcpy(theta, next, sizeof(double) * m);
    return;
  }
  for (int i = 0; i < m; ++i) {
    theta[i] =
        CheckedMath::StoreOrRecompute(next[i], [&] { return theta[i] + extendedCorrection(i); });
  }
}

}  // namespace

void EstimateStochasticApproximation(ExperimentState& state, double y, double ym, double gamma,
                                     std::int32_t k) {
  const double* x = state.run.ModelRegressor.data();
  const std::int32_t* f = state.setup.AdjustFlags.data();
  const double error = Real6::Round(y - ym);
  // k + 1 as a 32-bit integer, wrapping as the integer arithmetic does.
  const auto steps = static_cast<std::int32_t>(static_cast<std::int64_t>(k) + 1);
  const double step = CheckedMath::Divide(gamma, static_cast<double>(steps));
  const double c = Real6::Round(error * step);
  Correct(
      state, [&](int i) { return (c * x[i]) * f[i]; },
      [&](int i) { return (static_cast<long double>(c) * x[i]) * f[i]; });
}

void EstimateKaczmarz(ExperimentState& state, double y, double ym, double gamma) {
  const int m = state.setup.ModelParamCount;
  const double* x = state.run.ModelRegressor.data();
  const std::int32_t* f = state.setup.AdjustFlags.data();
  double sum = 0.0;
  for (int j = 0; j < m; ++j) {
    sum = Real6::Round(sum + x[j] * x[j]);
  }
  const double scale = Real6::Round(CheckedMath::Divide(1.0, sum + gamma));
  const double e = y - ym;
  Correct(
      state, [&](int i) { return ((scale * e) * x[i]) * f[i]; },
      [&](int i) {
        const long double extendedError = static_cast<long double>(y) - ym;
        return ((scale * extendedError) * x[i]) * f[i];
      });
}

void EstimateGradientQuadratic(ExperimentState& state, double y, double ym, double gamma) {
  const double* x = state.run.ModelRegressor.data();
  const std::int32_t* f = state.setup.AdjustFlags.data();
  const double e = CheckedMath::Store(y - ym);
  const double c = CheckedMath::Store(gamma * e);
  Correct(
      state, [&](int i) { return (c * x[i]) * f[i]; },
      [&](int i) { return (static_cast<long double>(c) * x[i]) * f[i]; });
}

void EstimateGradientModulus(ExperimentState& state, double y, double ym, double gamma) {
  const double* x = state.run.ModelRegressor.data();
  const std::int32_t* f = state.setup.AdjustFlags.data();
  const double e = CheckedMath::Store(y - ym);
  const double c = gamma * Sign(e);
  Correct(
      state, [&](int i) { return (c * x[i]) * f[i]; },
      [&](int i) { return (static_cast<long double>(c) * x[i]) * f[i]; });
}

void EstimateSimplifiedQuadratic(ExperimentState& state, double y, double ym, double gamma) {
  const double* x = state.run.ModelRegressor.data();
  const std::int32_t* f = state.setup.AdjustFlags.data();
  const double e = CheckedMath::Store(y - ym);
  const double c = CheckedMath::Store(gamma * e);
  Correct(
      state, [&](int i) { return (c * Sign(x[i])) * f[i]; },
      [&](int i) { return (static_cast<long double>(c) * Sign(x[i])) * f[i]; });
}

void EstimateSimplifiedModulus(ExperimentState& state, double y, double ym, double gamma) {
  const double* x = state.run.ModelRegressor.data();
  const std::int32_t* f = state.setup.AdjustFlags.data();
  const double e = CheckedMath::Store(y - ym);
  const double c = gamma * Sign(e);
  Correct(
      state, [&](int i) { return (c * Sign(x[i])) * f[i]; },
      [&](int i) { return (static_cast<long double>(c) * Sign(x[i])) * f[i]; });
}

void EstimateSign(ExperimentState& state, double y, double ym, double gamma) {
  const std::int32_t* f = state.setup.AdjustFlags.data();
  const double e = CheckedMath::Store(y - ym);
  const double c = gamma * Sign(e);
  Correct(
      state, [&](int i) { return f[i] * c; },
      [&](int i) { return f[i] * static_cast<long double>(c); });
}

}  // namespace talvira

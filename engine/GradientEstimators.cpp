#include "GradientEstimators.h"

#include <cstdint>
#include <cstring>

#include "CheckedMath.h"
#include "FloatError.h"
#include "Real6.h"

namespace talvira {

namespace {

// Two lanes of doubles and their bit patterns. The corrections are written on
// these so that every method runs on vector registers; each lane does exactly
// the scalar operations of its parameter.
using Vec = double __attribute__((vector_size(16)));
using Bits = std::uint64_t __attribute__((vector_size(16)));
constexpr int kLanes = 2;
static_assert(kModelCapacity % kLanes == 0);

inline Vec Splat(double value) {
  return Vec{value, value};
}

inline Vec Load(const double* p) {
  Vec v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// 0 for 0, otherwise +1 or -1; never divides. From compare masks rather than
// branches: the sign of the error changes unpredictably.
inline Vec Sign(Vec d) {
  const Bits one = (Bits)Splat(1.0);
  const Vec zero = {};
  return (Vec)((Bits)(d > zero) & one) - (Vec)((Bits)(d < zero) & one);
}

inline double Sign(double d) {
  return Sign(Vec{d, 0.0})[0];
}

// S := S + x_j * x_j for j = 1..m from S = 0, each sum rounded to a Real6:
// the rounding of Real6::Round (half a unit of the 13 dropped bits added, then
// those bits cleared), applied in a vector register. The twenty dependent
// roundings are the longest chain of a Kaczmarz iteration, and a sum of
// squares is never negative, so the sign handling of the general rounding is
// not needed here.
inline double SumOfSquaresAsReal6(const double* x, int m) {
  constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000ull;
  constexpr std::uint64_t kOverflowBits = std::uint64_t{1023 + 127} << 52;  // 2^127
  constexpr std::uint64_t kSmallestBits = std::uint64_t{1023 - 128} << 52;  // 2^-128
  const Bits half = {std::uint64_t{1} << 12, 0};
  const Bits kept = {~((std::uint64_t{1} << 13) - 1), ~std::uint64_t{0}};
  Bits sum = {};
  for (int j = 0; j < m; ++j) {
    const Vec added = (Vec)sum + Vec{x[j] * x[j], 0.0};
    sum = ((Bits)added + half) & kept;
    if (sum[0] >= kOverflowBits) [[unlikely]] {
      // A NaN (from a non-finite entry) sorts above infinity.
      FloatError::Throw(((Bits)added)[0] > kInfinityBits ? FloatError::Kind::InvalidOperation
                                                         : FloatError::Kind::Overflow);
    }
    if (sum[0] < kSmallestBits) {
      sum = Bits{};
    }
  }
  return ((Vec)sum)[0];
}

// theta_i := theta_i + correction for i = 1..M. The new values are formed in
// double and stored all at once when every one is finite; otherwise they are
// stored one by one in increasing i with a failing one recomputed with
// extended intermediates, so corrections before a fault stay stored. The fast
// path runs over the whole capacity with a fixed trip count and keeps the
// entries beyond M as they are.
//   correction(x, f): the corrections of two parameters from their signal
//     entries and flags;
//   extendedCorrection(i): the correction of parameter i + 1 in extended.
template <typename Correction, typename ExtendedCorrection>
inline void Correct(ExperimentState& state, Correction correction,
                    ExtendedCorrection extendedCorrection) {
  const int m = state.setup.ModelParamCount;
  double* theta = state.setup.ModelTheta.data();
  const double* x = state.run.ModelRegressor.data();
  const std::int32_t* f = state.setup.AdjustFlags.data();
  const Bits magnitude = {0x7FFFFFFFFFFFFFFFull, 0x7FFFFFFFFFFFFFFFull};
  const Bits exponentOne = {0x0010000000000000ull, 0x0010000000000000ull};
  double flags[kModelCapacity];
  for (int i = 0; i < kModelCapacity; ++i) {
    flags[i] = f[i];
  }
  const Vec used = Splat(m);
  Vec next[kModelCapacity / kLanes];
  Bits carry = {};  // top bit set by a non-finite entry in use, as in CheckedMath::AllFinite
#pragma GCC unroll 10
  for (int i = 0; i < kModelCapacity; i += kLanes) {
    const Vec old = Load(theta + i);
    const Vec corrected = old + correction(Load(x + i), Load(flags + i));
    const Bits inUse = (Bits)(Vec{static_cast<double>(i), static_cast<double>(i + 1)} < used);
    carry |= (((Bits)corrected & magnitude) + exponentOne) & inUse;
    next[i / kLanes] = (Vec)(((Bits)corrected & inUse) | ((Bits)old & ~inUse));
  }
  if (((carry[0] | carry[1]) >> 63) == 0) [[likely]] {
    std::memcpy(theta, next, sizeof next);
    return;
  }
  const double* corrected = reinterpret_cast<const double*>(next);
  for (int i = 0; i < m; ++i) {
    theta[i] = CheckedMath::StoreOrRecompute(corrected[i],
                                             [&] { return theta[i] + extendedCorrection(i); });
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
      state, [&](Vec xs, Vec fs) { return (Splat(c) * xs) * fs; },
      [&](int i) { return (static_cast<long double>(c) * x[i]) * f[i]; });
}

void EstimateKaczmarz(ExperimentState& state, double y, double ym, double gamma) {
  const int m = state.setup.ModelParamCount;
  const double* x = state.run.ModelRegressor.data();
  const std::int32_t* f = state.setup.AdjustFlags.data();
  const double sum = SumOfSquaresAsReal6(x, m);
  const double scale = Real6::Round(CheckedMath::Divide(1.0, sum + gamma));
  const double scaledError = scale * (y - ym);  // the same for every i
  Correct(
      state, [&](Vec xs, Vec fs) { return (Splat(scaledError) * xs) * fs; },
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
      state, [&](Vec xs, Vec fs) { return (Splat(c) * xs) * fs; },
      [&](int i) { return (static_cast<long double>(c) * x[i]) * f[i]; });
}

void EstimateGradientModulus(ExperimentState& state, double y, double ym, double gamma) {
  const double* x = state.run.ModelRegressor.data();
  const std::int32_t* f = state.setup.AdjustFlags.data();
  const double e = CheckedMath::Store(y - ym);
  const double c = gamma * Sign(e);
  Correct(
      state, [&](Vec xs, Vec fs) { return (Splat(c) * xs) * fs; },
      [&](int i) { return (static_cast<long double>(c) * x[i]) * f[i]; });
}

void EstimateSimplifiedQuadratic(ExperimentState& state, double y, double ym, double gamma) {
  const double* x = state.run.ModelRegressor.data();
  const std::int32_t* f = state.setup.AdjustFlags.data();
  const double e = CheckedMath::Store(y - ym);
  const double c = CheckedMath::Store(gamma * e);
  Correct(
      state, [&](Vec xs, Vec fs) { return (Splat(c) * Sign(xs)) * fs; },
      [&](int i) { return (static_cast<long double>(c) * Sign(x[i])) * f[i]; });
}

void EstimateSimplifiedModulus(ExperimentState& state, double y, double ym, double gamma) {
  const double* x = state.run.ModelRegressor.data();
  const std::int32_t* f = state.setup.AdjustFlags.data();
  const double e = CheckedMath::Store(y - ym);
  const double c = gamma * Sign(e);
  Correct(
      state, [&](Vec xs, Vec fs) { return (Splat(c) * Sign(xs)) * fs; },
      [&](int i) { return (static_cast<long double>(c) * Sign(x[i])) * f[i]; });
}

void EstimateSign(ExperimentState& state, double y, double ym, double gamma) {
  const std::int32_t* f = state.setup.AdjustFlags.data();
  const double e = CheckedMath::Store(y - ym);
  const double c = gamma * Sign(e);
  Correct(
      state, [&](Vec, Vec fs) { return fs * Splat(c); },
      [&](int i) { return f[i] * static_cast<long double>(c); });
}

}  // namespace talvira

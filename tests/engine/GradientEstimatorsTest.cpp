/*
 * Checks the seven gradient-type estimators. Each adds a correction to ModelTheta built from the
 * error y - ym, the regressor ModelRegressor, the gain gamma and, for stochastic approximation
 * only, the iteration k. kMethods wraps them behind one signature with ids 1 to 7, so the property
 * tests can loop over all of them. Hand-worked examples pin each formula, and a reference rebuilds
 * the Kaczmarz rounding through Real6::Round bit for bit. Other tests show which corrections stay
 * stored when an overflow or division by zero is raised, and that no estimator, RLS included,
 * touches entries above ModelParamCount.
 */
#include "GradientEstimators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CheckedMath.h"
#include "ErrorMessage.h"
#include "EstimateRls.h"
#include "FloatError.h"
#include "Real6.h"

namespace talvira {
namespace {

using Estimator = void (*)(ExperimentState&, double y, double ym, double gamma, std::int32_t k);

// id equals the entry's position in kMethods plus one, which ById relies on.
struct GradientMethod {
  const char* name;
  int id;
  Estimator estimate;
};

// Only the stochastic approximation entry passes k on; the other lambdas drop it.
const GradientMethod kMethods[] = {
    {"StochasticApproximation", 1,
     [](ExperimentState& s, double y, double ym, double g, std::int32_t k) {
       EstimateStochasticApproximation(s, y, ym, g, k);
     }},
    {"Kaczmarz", 2,
     [](ExperimentState& s, double y, double ym, double g, std::int32_t) {
       EstimateKaczmarz(s, y, ym, g);
     }},
    {"GradientQuadratic", 3,
     [](ExperimentState& s, double y, double ym, double g, std::int32_t) {
       EstimateGradientQuadratic(s, y, ym, g);
     }},
    {"GradientModulus", 4,
     [](ExperimentState& s, double y, double ym, double g, std::int32_t) {
       EstimateGradientModulus(s, y, ym, g);
     }},
    {"SimplifiedQuadratic", 5,
     [](ExperimentState& s, double y, double ym, double g, std::int32_t) {
       EstimateSimplifiedQuadratic(s, y, ym, g);
     }},
    {"SimplifiedModulus", 6,
     [](ExperimentState& s, double y, double ym, double g, std::int32_t) {
       EstimateSimplifiedModulus(s, y, ym, g);
     }},
    {"Sign", 7,
     [](ExperimentState& s, double y, double ym, double g, std::int32_t) {
       EstimateSign(s, y, ym, g);
     }},
};

// Indexes without a check, so id must lie in 1..7.
const GradientMethod& ById(int id) {
  return kMethods[id - 1];
}

// Three parameters, all adjusted, with the given signal vector and estimates.
ExperimentState MakeState(double x1, double x2, double x3, double t1 = 0, double t2 = 0,
                          double t3 = 0) {
  ExperimentState state;
  state.setup.ModelParamCount = 3;
  const double x[] = {x1, x2, x3};
  const double t[] = {t1, t2, t3};
  for (int i = 1; i <= 3; ++i) {
    state.setup.AdjustFlags[i] = 1;
    state.run.ModelRegressor[i] = x[i - 1];
    state.setup.ModelTheta[i] = t[i - 1];
  }
  return state;
}

// Always passes k = 0, so the stochastic approximation step size is gamma itself.
std::string FloatErrorMessage(const GradientMethod& method, ExperimentState& state, double y,
                              double ym, double gamma) {
  return ErrorMessageOf([&] { method.estimate(state, y, ym, gamma, 0); });
}

TEST(GradientEstimatorsTest, ZeroErrorChangesNothing) {
  for (const GradientMethod& method : kMethods) {
    SCOPED_TRACE(method.name);
    ExperimentState state = MakeState(0.4, -0.2, 0.6, 1.0, 2.0, 3.0);
    // y equals ym, so e = 0, and the test requires every method, the sign-based ones included, to
    // make no correction.
    method.estimate(state, 1.7, 1.7, 0.3, 0);
    EXPECT_EQ(state.setup.ModelTheta[1], 1.0);
    EXPECT_EQ(state.setup.ModelTheta[2], 2.0);
    EXPECT_EQ(state.setup.ModelTheta[3], 3.0);
  }
}

TEST(GradientEstimatorsTest, ZeroSignalEntryMovesOnlyUnderSignAlgorithm) {
  for (const GradientMethod& method : kMethods) {
    SCOPED_TRACE(method.name);
    ExperimentState state = MakeState(0.4, 0.0, -0.6, 1.0, 2.0, 3.0);
    // e = 0.5 > 0. Methods that scale by x or sign(x) leave parameter 2 alone because x2 = 0. Sign
    // adds gamma sign(e) = 0.25 whatever x is, giving 2.25.
    method.estimate(state, 1.5, 1.0, 0.25, 0);
    EXPECT_NE(state.setup.ModelTheta[1], 1.0);
    EXPECT_EQ(state.setup.ModelTheta[2], method.id == 7 ? 2.25 : 2.0);
  }
}

TEST(GradientEstimatorsTest, HeldParameterNeverChanges) {
  for (const GradientMethod& method : kMethods) {
    SCOPED_TRACE(method.name);
    ExperimentState state = MakeState(0.4, 0.8, -0.6, 1.0, 2.0, 3.0);
    state.setup.AdjustFlags[2] = 0;
    for (int k = 0; k < 5; ++k) {
      // e = 1 - k runs through 1, 0, -1, -2, -3, so parameter 2 stays held through positive, zero
      // and negative errors while k also varies.
      method.estimate(state, 1.5 - k, 0.5, 0.25, k);
    }
    EXPECT_EQ(state.setup.ModelTheta[2], 2.0);
    EXPECT_NE(state.setup.ModelTheta[1], 1.0);
  }
}

TEST(GradientEstimatorsTest, GammaZeroChangesNothingExceptKaczmarz) {
  for (const GradientMethod& method : kMethods) {
    // Kaczmarz uses gamma only beside |x|^2 in its denominator, so gamma 0 still gives a full
    // correction, as the projection test shows.
    if (method.id == 2) continue;
    SCOPED_TRACE(method.name);
    ExperimentState state = MakeState(0.4, 0.8, -0.6, 1.0, 2.0, 3.0);
    method.estimate(state, 4.0, 0.5, 0.0, 0);
    EXPECT_EQ(state.setup.ModelTheta[1], 1.0);
    EXPECT_EQ(state.setup.ModelTheta[2], 2.0);
    EXPECT_EQ(state.setup.ModelTheta[3], 3.0);
  }
}

struct Example {
  const char* name;
  int method;
  double gamma;
  double y, ym;
  std::int32_t k;
  double x[3];
  double correction[3];  // computed by hand
  double tolerance;      // 0: exact
};

// Every state starts at zero parameters, so the expected theta is the correction itself.
// Stochastic approximation at k = 0 takes 0.5 / 1 times e = 2, giving x; at k = 9 the factor is
// 0.05, giving x / 10. Gradient quadratic gives 0.5 e x = x. Gradient modulus uses only sign(e),
// so e = -3.5 and e = -0.001 both give -0.5 x. Simplified quadratic gives 0.5 e sign(x) = (1, -1,
// 0), and simplified modulus gives 0.1 sign(0.3) sign(x). Sign adds -0.1 to all three, even where
// x3 = 0.
const Example kExamples[] = {
    {"SaFirstStepIsGamma", 1, 0.5, 3.0, 1.0, 0, {0.25, -0.5, 0.0}, {0.25, -0.5, 0.0}, 0},
    {"SaTenthStepIsGammaOverTen",
     1,
     0.5,
     3.0,
     1.0,
     9,
     {0.25, -0.5, 0.0},
     {0.025, -0.05, 0.0},
     1e-12},
    // S = 1 + 4 = 5, 1/(5 + 1) = 1/6, times e = 6.
    {"Kaczmarz", 2, 1.0, 7.0, 1.0, 0, {1.0, 2.0, 0.0}, {1.0, 2.0, 0.0}, 1e-11},
    {"GradientQuadratic", 3, 0.5, 3.0, 1.0, 0, {0.25, -0.5, 0.0}, {0.25, -0.5, 0.0}, 0},
    {"GradientModulusLargeError", 4, 0.5, -2.5, 1.0, 0, {0.25, -0.5, 0.0}, {-0.125, 0.25, 0.0}, 0},
    {"GradientModulusSmallError", 4, 0.5, 0.999, 1.0, 0, {0.25, -0.5, 0.0}, {-0.125, 0.25, 0.0}, 0},
    {"SimplifiedQuadratic", 5, 0.5, 3.0, 1.0, 0, {0.25, -0.5, 0.0}, {1.0, -1.0, 0.0}, 0},
    {"SimplifiedModulus", 6, 0.1, 1.3, 1.0, 0, {0.4, -0.2, 0.0}, {0.1, -0.1, 0.0}, 0},
    {"SignNegativeError", 7, 0.1, 0.5, 1.0, 0, {0.4, -0.2, 0.0}, {-0.1, -0.1, -0.1}, 0},
};

TEST(GradientEstimatorsTest, Examples) {
  for (const Example& example : kExamples) {
    SCOPED_TRACE(example.name);
    ExperimentState state = MakeState(example.x[0], example.x[1], example.x[2]);
    ById(example.method).estimate(state, example.y, example.ym, example.gamma, example.k);
    for (int i = 1; i <= 3; ++i) {
      // A nonzero tolerance covers factors such as 1/10 and 1/6 that are not exact in binary; the
      // Kaczmarz scale is also kept in 40 bits.
      if (example.tolerance == 0) {
        EXPECT_EQ(state.setup.ModelTheta[i], example.correction[i - 1]) << "theta " << i;
      } else {
        EXPECT_NEAR(state.setup.ModelTheta[i], example.correction[i - 1], example.tolerance)
            << "theta " << i;
      }
    }
  }
}

TEST(GradientEstimatorsTest, KaczmarzWithGammaZeroProjects) {
  const double x[][3] = {{0.4, 0.8, -1.3}, {0.0, 0.2, 0.0}, {5.0, -0.6, 0.2}};
  for (const auto& signal : x) {
    ExperimentState state = MakeState(signal[0], signal[1], signal[2], 0.3, -1.1, 0.7);
    const double y = 2.5;
    double ym = 0;
    for (int i = 1; i <= 3; ++i) ym += state.setup.ModelTheta[i] * state.run.ModelRegressor[i];
    // With gamma 0 the correction is e x / |x|^2, so the new model output x' theta rises by
    // exactly e to y, up to rounding. The second signal has only one nonzero entry.
    EstimateKaczmarz(state, y, ym, 0.0);
    double after = 0;
    for (int i = 1; i <= 3; ++i) after += state.setup.ModelTheta[i] * state.run.ModelRegressor[i];
    EXPECT_NEAR(after, y, 1e-11);
  }
}

TEST(GradientEstimatorsTest, KaczmarzGammaZeroWithZeroSignalIsDivisionByZero) {
  ExperimentState state = MakeState(0.0, 0.0, 0.0, 1.0, 2.0, 3.0);
  // |x|^2 + gamma = 0 raises before any parameter is corrected.
  EXPECT_EQ(FloatErrorMessage(ById(2), state, 1.0, 0.0, 0.0), "Floating point division by zero");
  EXPECT_EQ(state.setup.ModelTheta[1], 1.0);
}

TEST(GradientEstimatorsTest, StochasticApproximationKeepsErrorAsReal6) {
  // 1 + 2^-45 is below the 40-bit precision of the stored error: it becomes 1.
  ExperimentState state = MakeState(1.0, 0.0, 0.0);
  EstimateStochasticApproximation(state, 1.0 + std::ldexp(1.0, -45), 0.0, 1.0, 0);
  EXPECT_EQ(state.setup.ModelTheta[1], 1.0);
}

TEST(GradientEstimatorsTest, KaczmarzRoundsRunningSumToReal6) {
  // 1 + 2^-42 rounds to 1 in 40 bits, so the scale is 1/(1 + 1) = 0.5 exactly.
  ExperimentState state = MakeState(1.0, std::ldexp(1.0, -21), 0.0);
  // e = 2 and a scale of 0.5 give a correction of exactly x: theta1 = 1 and theta2 = 2^-21.
  EstimateKaczmarz(state, 2.0, 0.0, 1.0);
  EXPECT_EQ(state.setup.ModelTheta[1], 1.0);
  EXPECT_EQ(state.setup.ModelTheta[2], std::ldexp(1.0, -21));
}

TEST(GradientEstimatorsTest, KaczmarzRoundsScaleToReal6) {
  // 1/3 in 40 bits times 3 misses 1 by about 2^-41; in double it would be 1.
  ExperimentState state = MakeState(1.0, 0.0, 0.0);
  // |x|^2 = 1 and gamma = 2, so the scale is 1/3 in 40 bits, and e = 3.
  EstimateKaczmarz(state, 3.0, 0.0, 2.0);
  EXPECT_NE(state.setup.ModelTheta[1], 1.0);
  EXPECT_NEAR(state.setup.ModelTheta[1], 1.0, 1e-11);
}

// Kaczmarz by its stated storage: the running sum and the scale each stored
// through Real6::Round. Returns the error message, or "no error".
std::string KaczmarzReference(ExperimentState& state, double y, double ym, double gamma) {
  // Follows the estimator step by step. A FloatError from the checked division ends the function
  // with its message before any parameter is corrected.
  try {
    const int m = state.setup.ModelParamCount;
    double sum = 0.0;
    for (int j = 1; j <= m; ++j) {
      // The sum is rounded after each addition, not once at the end, so ties and range limits
      // apply to partial sums.
      sum = Real6::Round(sum + state.run.ModelRegressor[j] * state.run.ModelRegressor[j]);
    }
    // The quotient is stored through Real6::Round too. CheckedMath::Divide raises on a zero
    // denominator, and the test expects the same message from the estimator.
    const double scale = Real6::Round(CheckedMath::Divide(1.0, sum + gamma));
    for (int i = 1; i <= m; ++i) {
      // The parentheses give the order: scale times error, then times x, then times the flag.
      state.setup.ModelTheta[i] +=
          ((scale * (y - ym)) * state.run.ModelRegressor[i]) * state.setup.AdjustFlags[i];
    }
  } catch (const FloatError& error) {
    return error.what();
  }
  return "no error";
}

TEST(GradientEstimatorsTest, KaczmarzSumMatchesReal6StorageBitForBit) {
  struct Case {
    const char* name;
    double x[3];
    double gamma;
  };
  std::vector<Case> cases = {
      // (1 + 2^-20)^2 = 1 + 2^-19 + 2^-40: exactly half a unit of 40 bits.
      {"TieRoundsAway", {1.0 + std::ldexp(1.0, -20), 0.3, -0.7}, 0.5},
      {"TieAfterSum", {std::ldexp(1.0, -20), 1.0, 0.0}, 0.5},
      // Squares below 2^-128 are stored as 0, so the scale divides by zero.
      {"BelowRangeIsZero", {1e-20, 2e-20, 0.0}, 0.0},
      {"AboveRange", {1e20, 0.0, 0.0}, 1.0},
      {"NotANumber", {std::numeric_limits<double>::quiet_NaN(), 1.0, 0.0}, 1.0},
  };
  std::mt19937 random(7);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int n = 0; n < 200; ++n) {
    // Random cases draw gamma and all three entries with exponents from -30 to 30, so the squares
    // span about 2^-60 to 2^60 and the sums and ties land at varied scales.
    Case c{"Random", {}, std::ldexp(mantissa(random), exponent(random))};
    for (double& value : c.x) value = std::ldexp(mantissa(random), exponent(random));
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExperimentState state = MakeState(c.x[0], c.x[1], c.x[2], 0.25, -0.5, 1.5);
    // The reference works on a copy taken before the estimator runs, so both start from identical
    // bits.
    ExperimentState reference = state;
    const std::string expected = KaczmarzReference(reference, 1.25, -0.5, c.gamma);
    EXPECT_EQ(FloatErrorMessage(ById(2), state, 1.25, -0.5, c.gamma), expected);
    EXPECT_EQ(std::memcmp(&state.setup.ModelTheta, &reference.setup.ModelTheta,
                          sizeof state.setup.ModelTheta),
              0);
  }
}

struct Overflow {
  int method;
  double gamma;
  double e;
  double x;
};

TEST(GradientEstimatorsTest, OverflowKeepsCorrectionsStoredBefore) {
  // Each case makes the correction about 1e307 or more. The sign-based methods take it from gamma
  // 1e308, Kaczmarz from 1e308 / 1.75 times 0.5, and stochastic approximation from e = 1e38 times
  // x = 1e270, because its stored error must fit a Real6.
  const Overflow cases[] = {
      {1, 1.0, 1e38, 1e270}, {2, 1.0, 1e308, 0.5}, {3, 1.0, 1e308, 1.0}, {4, 1e308, 1.0, 1.0},
      {5, 1.0, 1e308, 1.0},  {6, 1e308, 1.0, 1.0}, {7, 1e308, 1.0, 1.0},
  };
  for (const Overflow& c : cases) {
    const GradientMethod& method = ById(c.method);
    SCOPED_TRACE(method.name);
    // All three entries of x are equal. Parameter 2 starts near the top of the double range, so
    // its correction overflows, while parameter 1 starts at 0 and can take a correction above
    // 1e307.
    ExperimentState state = MakeState(c.x, c.x, c.x, 0.0, 1.7e308, 1.0);
    EXPECT_EQ(FloatErrorMessage(method, state, c.e, 0.0, c.gamma), "Floating point overflow");
    EXPECT_GT(state.setup.ModelTheta[1], 1e307);
    EXPECT_EQ(state.setup.ModelTheta[2], 1.7e308);
    // Parameter 3 keeps 1.0 because the step stops at the overflow in parameter 2 and never
    // reaches it.
    EXPECT_EQ(state.setup.ModelTheta[3], 1.0);
  }
}

TEST(GradientEstimatorsTest, HeldParameterWithHugeProductDoesNotFault) {
  // c x_1 = 1e310 is beyond double, but a held parameter takes none of it.
  ExperimentState state = MakeState(1e10, 1.0, 0.0, 5.0, 0.0, 0.0);
  state.setup.AdjustFlags[1] = 0;
  EstimateGradientQuadratic(state, 1e300, 0.0, 1.0);
  EXPECT_EQ(state.setup.ModelTheta[1], 5.0);
  // Parameter 2 still receives 1 * 1e300 * 1.
  EXPECT_EQ(state.setup.ModelTheta[2], 1e300);
}

TEST(GradientEstimatorsTest, Real6RangeExceededIsOverflow) {
  // The stored error of method 1 must fit a Real6 (below 2^127).
  ExperimentState state = MakeState(1.0, 0.0, 0.0);
  EXPECT_EQ(FloatErrorMessage(ById(1), state, 1e39, 0.0, 1.0), "Floating point overflow");
  // The overflow is raised before any parameter is written.
  EXPECT_EQ(state.setup.ModelTheta[1], 0.0);
}

// After a model shrinks, flags and signal entries above M are left from the
// larger model. No estimator may read or write them: the parameters above M
// keep their values, and those up to M move exactly as without the leftovers.
TEST(EstimatorsAboveM, LeftoversAboveTheModelAreIgnored) {
  using Update = void (*)(ExperimentState&, double y, double ym);
  const struct {
    const char* name;
    Update update;
  } cases[] = {
      {"Rls", [](ExperimentState& s, double y, double ym) { EstimateRls(s, y, ym); }},
      {"StochasticApproximation",
       [](ExperimentState& s, double y, double ym) {
         EstimateStochasticApproximation(s, y, ym, 0.1, 1);
       }},
      {"Kaczmarz",
       [](ExperimentState& s, double y, double ym) { EstimateKaczmarz(s, y, ym, 0.1); }},
      {"GradientQuadratic",
       [](ExperimentState& s, double y, double ym) { EstimateGradientQuadratic(s, y, ym, 0.1); }},
      {"GradientModulus",
       [](ExperimentState& s, double y, double ym) { EstimateGradientModulus(s, y, ym, 0.1); }},
      {"SimplifiedQuadratic",
       [](ExperimentState& s, double y, double ym) { EstimateSimplifiedQuadratic(s, y, ym, 0.1); }},
      {"SimplifiedModulus",
       [](ExperimentState& s, double y, double ym) { EstimateSimplifiedModulus(s, y, ym, 0.1); }},
      {"Sign", [](ExperimentState& s, double y, double ym) { EstimateSign(s, y, ym, 0.1); }},
  };
  // The model has three parameters, while the state arrays hold kModelCapacity.
  constexpr int kM = 3;
  // With leftovers, the flags are 1 and the regressor entries are 1000 + i above M; without them
  // both are 0. In both cases the parameters above M start at 7 + i, and Alpha 100 at iteration 0
  // serves the RLS case.
  const auto make = [](bool leftovers) {
    auto state = std::make_unique<ExperimentState>();
    state->setup.ModelParamCount = kM;
    state->setup.Alpha = 100;
    state->run.IterationIndex = 0;
    const double regressor[kM] = {0.5, -0.25, 2};
    for (int i = 1; i <= kModelCapacity; ++i) {
      state->setup.AdjustFlags[i] = i <= kM || leftovers ? 1 : 0;
      state->setup.ModelTheta[i] = i <= kM ? 0.125 * i : 7 + i;
      state->run.ModelRegressor[i] = i <= kM ? regressor[i - 1] : (leftovers ? 1000.0 + i : 0);
    }
    return state;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto clean = make(false);
    auto stale = make(true);
    // e = 1.25 in both runs.
    c.update(*clean, 1.5, 0.25);
    c.update(*stale, 1.5, 0.25);
    for (int i = 1; i <= kModelCapacity; ++i) {
      const double expected = i <= kM ? clean->setup.ModelTheta[i] : 7.0 + i;
      // Comparing bits rejects even a rounding difference between the two runs.
      EXPECT_EQ(std::memcmp(&stale->setup.ModelTheta[i], &expected, sizeof expected), 0)
          << "ModelTheta[" << i << "] = " << stale->setup.ModelTheta[i] << ", expected "
          << expected;
    }
    // Keeps the test from passing when the update moves no parameter at all.
    EXPECT_NE(clean->setup.ModelTheta[1], 0.125) << "the update moved nothing";
  }
}

}  // namespace
}  // namespace talvira

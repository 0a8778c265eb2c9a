/*
 * Checks EstimateRls, the recursive least-squares step that updates the covariance matrix P and
 * the parameters ModelTheta from the regressor and the error y - ym. P is reached through the
 * helper P, which takes 1-based indices into a flat row-major array whose row stride is
 * kModelCapacity, not the model size. The tests compare against hand-worked one-parameter results,
 * against a long-double reference, and against a scalar rendering of the steps that each kernel
 * must match bit for bit. The remaining tests cover the restart of P at iteration 0, held
 * parameters and zero inputs, and which values stay stored when a division by zero or an overflow
 * is raised.
 */
#include "EstimateRls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "ErrorMessage.h"
#include "FloatError.h"

namespace talvira {
namespace {

// Row i, column j lives at (i - 1) * kModelCapacity + (j - 1), so for m below the capacity the
// used block is spread across rows; P(1, 1) is always the first element.
double& P(ExperimentState& state, int i, int j) {
  return state.run.CovarianceMatrix[(i - 1) * kModelCapacity + (j - 1)];
}

// Every parameter 1..m is adjusted and ModelRightOrder equals m. IterationIndex keeps its default,
// which the tests that never set it treat as iteration 0, where EstimateRls replaces P with Alpha
// times the identity.
ExperimentState MakeState(int m, double alpha) {
  ExperimentState state;
  state.setup.ModelParamCount = m;
  state.setup.ModelRightOrder = m;
  state.setup.Alpha = alpha;
  for (int i = 1; i <= m; ++i) {
    state.setup.AdjustFlags[i] = 1;
  }
  return state;
}

// Runs one step and returns the text of the floating-point error it raised, which the tests
// compare against fixed messages.
std::string FloatErrorMessage(ExperimentState& state, double y, double ym) {
  return ErrorMessageOf([&] { EstimateRls(state, y, ym); });
}

TEST(EstimateRlsTest, OneParameterFirstIterationClosedForm) {
  // Computed by hand: a = 2, x = 0.5, e = 3 - 1 = 2: 1 + a x^2 = 1.5,
  // K = a x / 1.5 = 2/3, new P = a / 1.5 = 4/3, theta grows by K e = 4/3.
  ExperimentState state = MakeState(1, 2.0);
  state.setup.ModelTheta[1] = 0.5;
  state.run.ModelRegressor[1] = 0.5;
  P(state, 1, 1) = 123.0;  // left from an earlier run: replaced at iteration 0
  EstimateRls(state, 3.0, 1.0);
  EXPECT_NEAR(P(state, 1, 1), 4.0 / 3.0, 1e-15);
  EXPECT_NEAR(state.setup.ModelTheta[1], 0.5 + 4.0 / 3.0, 1e-15);
}

// Reference in long double by the short form P - K (x' P); it sums in another
// order, so it agrees with the full product only up to rounding.
struct Reference {
  // m is the model size; p is a dense m by m matrix with no kModelCapacity stride, and theta is
  // 0-based.
  int m;
  std::vector<long double> p, theta;
  // Forms v = P x and the row xp = x' P in one pass, then s = x' P x and the gain k = v / (1 + s),
  // and subtracts the rank-one product k xp from P. The flag scales only the parameter correction,
  // so a held parameter still gets the full matrix update.
  void Step(const double* x, const std::int32_t* flags, double e) {
    std::vector<long double> v(m, 0.0L), xp(m, 0.0L), k(m);
    long double s = 0;
    for (int i = 0; i < m; ++i) {
      for (int j = 0; j < m; ++j) {
        v[i] += p[i * m + j] * x[j];
        xp[j] += x[i] * p[i * m + j];
      }
    }
    for (int i = 0; i < m; ++i) s += v[i] * x[i];
    for (int i = 0; i < m; ++i) k[i] = v[i] / (1 + s);
    for (int i = 0; i < m; ++i) {
      for (int j = 0; j < m; ++j) p[i * m + j] -= k[i] * xp[j];
      theta[i] += k[i] * e * flags[i];
    }
  }
};

TEST(EstimateRlsTest, AgreesWithShortFormOverSeveralIterations) {
  const int sizes[] = {1, 2, 3, 7, 20};
  for (int m : sizes) {
    SCOPED_TRACE(m);
    std::mt19937 random(42 + m);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    ExperimentState state = MakeState(m, 10.0);
    Reference reference{m, std::vector<long double>(m * m, 0.0L),
                        std::vector<long double>(m, 0.0L)};
    for (int i = 0; i < m; ++i) reference.p[i * m + i] = 10.0L;
    // 2m + 3 steps, so the matrix is carried through several iterations after the restart at k =
    // 0.
    for (int k = 0; k < 2 * m + 3; ++k) {
      state.run.IterationIndex = k;
      for (int i = 1; i <= m; ++i) state.run.ModelRegressor[i] = uniform(random);
      const double y = uniform(random);
      double ym = 0;
      // ym is the a-priori output from the current estimates, so the reference and EstimateRls
      // receive the same error y - ym.
      for (int i = 1; i <= m; ++i) ym += state.setup.ModelTheta[i] * state.run.ModelRegressor[i];
      // The reference steps first with the error already fixed; EstimateRls then changes
      // ModelTheta, which is read again only to form the next ym.
      reference.Step(state.run.ModelRegressor.data(), state.setup.AdjustFlags.data(), y - ym);
      EstimateRls(state, y, ym);
    }
    for (int i = 1; i <= m; ++i) {
      // The 1e-9 tolerance absorbs the different summation order and the extra precision of the
      // long double reference.
      EXPECT_NEAR(state.setup.ModelTheta[i], static_cast<double>(reference.theta[i - 1]), 1e-9)
          << "theta " << i;
      for (int j = 1; j <= m; ++j) {
        EXPECT_NEAR(P(state, i, j), static_cast<double>(reference.p[(i - 1) * m + (j - 1)]), 1e-9)
            << "P " << i << "," << j;
      }
    }
  }
}

// The ten steps literally, one scalar at a time: the order of evaluation the
// vectorised kernels must keep, so their results agree to the last bit.
void LiteralSteps(ExperimentState& state, double y, double ym) {
  const int m = state.setup.ModelParamCount;
  const double* x = state.run.ModelRegressor.data();
  double v[kModelCapacity], gain[kModelCapacity];
  double a[kModelCapacity][kModelCapacity], b[kModelCapacity][kModelCapacity];
  const double e = y - ym;
  // Only the first iteration overwrites P with Alpha I; later calls carry whatever P holds.
  if (state.run.IterationIndex == 0) {
    for (int i = 1; i <= m; ++i) {
      for (int j = 1; j <= m; ++j) P(state, i, j) = i == j ? state.setup.Alpha : 0.0;
    }
  }
  for (int i = 1; i <= m; ++i) {
    v[i - 1] = 0.0;
    for (int j = 1; j <= m; ++j) v[i - 1] += P(state, i, j) * x[j - 1];
  }
  double s = 0.0;
  for (int i = 0; i < m; ++i) s += v[i] * x[i];
  // The gain is g * v, with g the reciprocal of s + 1, not v divided by s + 1; the two can round
  // differently, so the kernels must use this form.
  const double g = 1.0 / (s + 1.0);
  for (int i = 0; i < m; ++i) gain[i] = g * v[i];
  // A = I - gain x' is built explicitly, so the new matrix is the full product A P rather than the
  // short form P - gain (x' P).
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < m; ++j) a[i][j] = -gain[i] * x[j];
    a[i][i] += 1.0;
  }
  // B collects the whole product before P is overwritten: each entry of B reads a full column of
  // the old P, so writing in place would mix old and new values.
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < m; ++j) {
      b[i][j] = 0.0;
      for (int l = 0; l < m; ++l) b[i][j] += a[i][l] * P(state, l + 1, j + 1);
    }
  }
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < m; ++j) P(state, i + 1, j + 1) = b[i][j];
  }
  for (int i = 0; i < m; ++i) {
    // gain * e is rounded first and only then scaled by the flag, so a held parameter keeps its
    // value bit for bit.
    state.setup.ModelTheta[i + 1] += (gain[i] * e) * state.setup.AdjustFlags[i + 1];
  }
}

TEST(EstimateRlsTest, KernelsFollowTheStatedOrderBitForBit) {
  // The portable kernel is always tested; the wide one only where RlsKernelAvailable reports it on
  // this machine.
  std::vector<RlsKernel> kernels = {RlsKernel::kPortable};
  if (RlsKernelAvailable(RlsKernel::kWide)) kernels.push_back(RlsKernel::kWide);
  // Every model size from 1 up to kModelCapacity is covered.
  for (int m = 1; m <= kModelCapacity; ++m) {
    SCOPED_TRACE(m);
    std::mt19937 random(m);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    ExperimentState literal = MakeState(m, 50.0);
    // Parameter 1 is held in every copy, so the flag multiply is compared as well.
    literal.setup.AdjustFlags[1] = 0;
    // The kernel states are copied from the literal one before any step, so all of them start from
    // identical bits.
    std::vector<ExperimentState> states(kernels.size(), literal);
    for (int k = 0; k < 6; ++k) {
      double x[kModelCapacity];
      for (int i = 0; i < m; ++i) x[i] = uniform(random);
      const double y = uniform(random);
      // ym is drawn independently of the estimates, since the step uses only the difference y -
      // ym.
      const double ym = uniform(random);
      literal.run.IterationIndex = k;
      // The same m regressor values are copied into each state through data().
      std::memcpy(literal.run.ModelRegressor.data(), x, sizeof(double) * m);
      LiteralSteps(literal, y, ym);
      for (std::size_t n = 0; n < kernels.size(); ++n) {
        states[n].run.IterationIndex = k;
        std::memcpy(states[n].run.ModelRegressor.data(), x, sizeof(double) * m);
        EstimateRlsWith(kernels[n], states[n], y, ym);
      }
    }
    for (std::size_t n = 0; n < kernels.size(); ++n) {
      SCOPED_TRACE(n == 0 ? "portable" : "wide");
      // memcmp demands equal bits, so even a last-bit difference or a zero of the other sign
      // fails.
      EXPECT_EQ(std::memcmp(states[n].run.CovarianceMatrix, literal.run.CovarianceMatrix,
                            sizeof literal.run.CovarianceMatrix),
                0);
      EXPECT_EQ(std::memcmp(&states[n].setup.ModelTheta, &literal.setup.ModelTheta,
                            sizeof literal.setup.ModelTheta),
                0);
    }
  }
}

TEST(EstimateRlsTest, ZeroRegressorChangesNothing) {
  ExperimentState state = MakeState(3, 5.0);
  // IterationIndex 4 skips the restart, so the hand-set P is the one carried.
  state.run.IterationIndex = 4;
  double before[kModelCapacity * kModelCapacity];
  for (int i = 1; i <= 3; ++i) {
    state.setup.ModelTheta[i] = 0.1 * i;
    for (int j = 1; j <= 3; ++j) P(state, i, j) = 1.0 / (i + j);
  }
  std::memcpy(before, state.run.CovarianceMatrix, sizeof before);
  // The regressor is never set and stays zero: v = P x = 0, s = 0, g = 1 and A = I, so A P
  // reproduces P bit for bit and every correction is 0 * e.
  EstimateRls(state, 2.0, 1.0);
  EXPECT_EQ(std::memcmp(before, state.run.CovarianceMatrix, sizeof before), 0);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(state.setup.ModelTheta[i], 0.1 * i);
}

TEST(EstimateRlsTest, HeldParameterKeepsValueWhileMatrixUpdatesInFull) {
  ExperimentState adjusted = MakeState(3, 100.0);
  ExperimentState held = MakeState(3, 100.0);
  held.setup.AdjustFlags[2] = 0;
  held.setup.ModelTheta[2] = 0.75;
  // Both states start parameter 2 at 0.75; only the held state has its flag at 0.
  adjusted.setup.ModelTheta[2] = 0.75;
  const double regressors[][3] = {{0.2, 0.4, 0.1}, {0.8, 0.2, 0.4}, {0.6, 0.0, 0.2}};
  for (int k = 0; k < 3; ++k) {
    for (ExperimentState* state : {&adjusted, &held}) {
      state->run.IterationIndex = k;
      for (int i = 1; i <= 3; ++i) state->run.ModelRegressor[i] = regressors[k][i - 1];
      EstimateRls(*state, 1.0 + k, 0.5);
    }
  }
  EXPECT_EQ(held.setup.ModelTheta[2], 0.75);
  EXPECT_NE(adjusted.setup.ModelTheta[2], 0.75);
  // The other parameters match exactly because their gains depend only on P and x, which the flag
  // does not touch.
  EXPECT_EQ(held.setup.ModelTheta[1], adjusted.setup.ModelTheta[1]);
  EXPECT_EQ(held.setup.ModelTheta[3], adjusted.setup.ModelTheta[3]);
  EXPECT_EQ(std::memcmp(held.run.CovarianceMatrix, adjusted.run.CovarianceMatrix,
                        sizeof held.run.CovarianceMatrix),
            0);
  // P(2, 2) has moved away from Alpha, so the held parameter's row and column were updated like
  // the rest.
  EXPECT_NE(P(held, 2, 2), 100.0);
}

TEST(EstimateRlsTest, AlphaZeroNeverMovesParameters) {
  // With Alpha 0, P is all zeros after the restart. v, the gain and A P then stay zero, so P
  // remains zero on every later iteration and no correction is made, whatever the error.
  ExperimentState state = MakeState(2, 0.0);
  state.setup.ModelTheta[1] = -1.5;
  state.setup.ModelTheta[2] = 2.5;
  for (int k = 0; k < 10; ++k) {
    state.run.IterationIndex = k;
    state.run.ModelRegressor[1] = 0.2 * (k % 5);
    state.run.ModelRegressor[2] = 1.0 + k;
    EstimateRls(state, 10.0, -3.0);
  }
  EXPECT_EQ(state.setup.ModelTheta[1], -1.5);
  EXPECT_EQ(state.setup.ModelTheta[2], 2.5);
}

TEST(EstimateRlsTest, IterationZeroRestartsMatrixWhateverItHeld) {
  ExperimentState fresh = MakeState(2, 3.0);
  ExperimentState reused = MakeState(2, 3.0);
  for (int i = 1; i <= 2; ++i) {
    // Arbitrary leftovers; IterationIndex keeps its default, so the restart must discard them.
    for (int j = 1; j <= 2; ++j) P(reused, i, j) = 7.0 + i - j;
  }
  for (ExperimentState* state : {&fresh, &reused}) {
    state->run.ModelRegressor[1] = 0.4;
    state->run.ModelRegressor[2] = -0.2;
    EstimateRls(*state, 1.0, 0.0);
  }
  EXPECT_EQ(std::memcmp(fresh.run.CovarianceMatrix, reused.run.CovarianceMatrix,
                        sizeof fresh.run.CovarianceMatrix),
            0);
  EXPECT_EQ(fresh.setup.ModelTheta[1], reused.setup.ModelTheta[1]);
  EXPECT_EQ(fresh.setup.ModelTheta[2], reused.setup.ModelTheta[2]);
}

TEST(EstimateRlsTest, CarriesMatrixAfterIterationZero) {
  ExperimentState state = MakeState(1, 2.0);
  // Iteration 1 skips the restart, so the hand-set P = 8 is carried instead of being replaced by
  // Alpha.
  state.run.IterationIndex = 1;
  P(state, 1, 1) = 8.0;
  state.run.ModelRegressor[1] = 0.5;
  // e = 1, v = 4, s = 2, g = 1/3 and A = 1 - 2/3 = 1/3.
  EstimateRls(state, 1.0, 0.0);
  // Computed by hand: P = 8 / (1 + 8 * 0.25) = 8/3, K = 4/3.
  EXPECT_NEAR(P(state, 1, 1), 8.0 / 3.0, 1e-15);
  EXPECT_NEAR(state.setup.ModelTheta[1], 4.0 / 3.0, 1e-15);
}

TEST(EstimateRlsTest, NoParametersChangesNothing) {
  // With m = 0 every loop is empty, so even the iteration-0 restart leaves P(1, 1) at 9 despite
  // Alpha 5.
  ExperimentState state = MakeState(0, 5.0);
  P(state, 1, 1) = 9.0;
  EstimateRls(state, 1.0, 0.0);
  EXPECT_EQ(P(state, 1, 1), 9.0);
}

TEST(EstimateRlsTest, DenominatorZeroIsDivisionByZero) {
  // Alpha = -4, x = 0.5: x' P x = -1 exactly.
  ExperimentState state = MakeState(1, -4.0);
  state.setup.ModelTheta[1] = 0.25;
  state.run.ModelRegressor[1] = 0.5;
  // s + 1 = 0 raises before any parameter is written, so theta keeps 0.25.
  EXPECT_EQ(FloatErrorMessage(state, 1.0, 0.0), "Floating point division by zero");
  EXPECT_EQ(state.setup.ModelTheta[1], 0.25);
}

TEST(EstimateRlsTest, OverflowKeepsCorrectionsStoredBefore) {
  // Alpha = 1, x = (1, 1): K = (1/3, 1/3); with e = 1.5e308 the second
  // parameter leaves the double range, the first still fits.
  ExperimentState state = MakeState(2, 1.0);
  state.setup.ModelTheta[1] = 0.0;
  state.setup.ModelTheta[2] = 1.7e308;
  state.run.ModelRegressor[1] = 1.0;
  state.run.ModelRegressor[2] = 1.0;
  EXPECT_EQ(FloatErrorMessage(state, 1.5e308, 0.0), "Floating point overflow");
  // Parameters are corrected in index order. The first correction, 1/3 of 1.5e308, is already
  // stored when the second one overflows, and the second keeps its old value.
  EXPECT_NEAR(state.setup.ModelTheta[1], 0.5e308, 1e293);
  EXPECT_EQ(state.setup.ModelTheta[2], 1.7e308);
}

TEST(EstimateRlsTest, OverflowingMatrixLeavesItUnchanged) {
  // Computed by hand, all exact in binary: P = -(1 - 2^-52) 2^1000 carried
  // from before, x = 2^-500: v = -(1 - 2^-52) 2^500, s = -(1 - 2^-52),
  // g = 2^52, A = 2^52, so the new P = A P is about -2^1052: beyond the range.
  ExperimentState state = MakeState(1, 1.0);
  // Iteration 1 keeps the carried P instead of restarting at Alpha.
  state.run.IterationIndex = 1;
  const double carried = -std::ldexp(1.0 - std::ldexp(1.0, -52), 1000);
  P(state, 1, 1) = carried;
  state.run.ModelRegressor[1] = std::ldexp(1.0, -500);
  state.setup.ModelTheta[1] = 0.5;
  EXPECT_EQ(FloatErrorMessage(state, 1.0, 0.0), "Floating point overflow");
  // When the new matrix overflows nothing is written: P keeps its exact old bits and theta is not
  // corrected either.
  EXPECT_EQ(P(state, 1, 1), carried);
  EXPECT_EQ(state.setup.ModelTheta[1], 0.5);
}

}  // namespace
}  // namespace talvira

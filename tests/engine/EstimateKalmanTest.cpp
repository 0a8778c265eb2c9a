#include "EstimateKalman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ErrorMessage.h"
#include "HeldParameter.h"
#include "IdentificationRun.h"
#include "SameBits.h"
#include "TrackingRun.h"

namespace talvira {
namespace {

ExperimentState MakeKalmanState(int m, double alpha, double q, double r) {
  ExperimentState state;
  state.setup.ModelParamCount = m;
  state.setup.ModelRightOrder = m;
  state.setup.Alpha = alpha;
  state.setup.DriftVariance = q;
  state.setup.NoiseVariance = r;
  for (int i = 1; i <= m; ++i) state.setup.AdjustFlags[i] = 1;
  return state;
}

TEST(EstimateKalmanTest, OneParameterFirstIterationClosedForm) {
  // Computed by hand: Alpha = 2, x = 0.5, r = 2, q = 0.1, e = 3 - 1 = 2:
  // x' P x = 0.5, K = 1 / 2.5 = 0.4, P = 2 - 0.4 * 0.5 * 2 + 0.1 = 1.7,
  // theta grows by K e = 0.8.
  ExperimentState state = MakeKalmanState(1, 2.0, 0.1, 2.0);
  state.setup.ModelTheta[1] = 0.5;
  state.run.ModelRegressor[1] = 0.5;
  Covariance(state, 1, 1) = 123.0;  // left from an earlier run: replaced at iteration 0
  EstimateKalman(state, 3.0, 1.0);
  EXPECT_NEAR(Covariance(state, 1, 1), 1.7, 1e-15);
  EXPECT_NEAR(state.setup.ModelTheta[1], 1.3, 1e-15);
}

TEST(EstimateKalmanTest, DriftVarianceKeepsTheMatrixFromShrinking) {
  // A zero regressor: K = 0, so P only grows by q on its diagonal.
  ExperimentState state = MakeKalmanState(2, 1.0, 0.25, 1.0);
  state.run.IterationIndex = 5;
  Covariance(state, 1, 1) = 1.0;
  Covariance(state, 1, 2) = 0.5;
  Covariance(state, 2, 2) = 2.0;
  EstimateKalman(state, 1.0, 0.0);
  EXPECT_EQ(Covariance(state, 1, 1), 1.25);
  EXPECT_EQ(Covariance(state, 1, 2), 0.5);
  EXPECT_EQ(Covariance(state, 2, 1), 0.0);
  EXPECT_EQ(Covariance(state, 2, 2), 2.25);
  EXPECT_EQ(state.setup.ModelTheta[1], 0.0);
}

// With q = 0 and r = 1 the filter is least squares with P updated in its
// short form: over a whole run its estimates stay within 1e-12 of least
// squares', relative to the size of the estimate, at every iteration.
TEST(EstimateKalmanTest, WithoutDriftAndUnitNoiseItAgreesWithLeastSquares) {
  ExperimentState rls = TrackingExperiment(Method::kRls, 3000);
  ExperimentState kalman = TrackingExperiment(Method::kKalman, 3000);
  kalman.setup.DriftVariance = 0.0;
  kalman.setup.NoiseVariance = 1.0;
  ModelThetaRecorder rlsTheta, kalmanTheta;
  IdentificationRun::Run(rls, 77u, &rlsTheta);
  IdentificationRun::Run(kalman, 77u, &kalmanTheta);
  ASSERT_EQ(rlsTheta.theta.size(), kalmanTheta.theta.size());
  double worst = 0.0;
  bool differs = false;
  for (std::size_t k = 0; k < rlsTheta.theta.size(); k += 5) {
    double size = 0.0;
    double difference = 0.0;
    for (std::size_t i = k; i < k + 5; ++i) {
      size = std::max(size, std::fabs(rlsTheta.theta[i]));
      difference = std::max(difference, std::fabs(rlsTheta.theta[i] - kalmanTheta.theta[i]));
      differs = differs || rlsTheta.theta[i] != kalmanTheta.theta[i];
    }
    if (size > 0) worst = std::max(worst, difference / size);
  }
  EXPECT_LE(worst, 1e-12);
  // Not the same operations: the agreement is one of rounding, not of identity.
  EXPECT_TRUE(differs);
}

TEST(EstimateKalmanTest, HeldParameterKeepsItsValue) {
  ExpectHeldParameterKeepsItsValue(MakeKalmanState(3, 100.0, 0.01, 0.5), &EstimateKalman);
}

TEST(EstimateKalmanTest, ArithmeticFaultsAreTheDesignedMessages) {
  // Alpha = 1, x = 1, r = -1: r + x' P x = 0. Alpha = 1e308, q = 1e308, x = 0:
  // the diagonal P + q leaves the double range, and P stays as it was.
  struct Case {
    double alpha, x, q, r;
    const char* message;
  };
  const Case cases[] = {{1.0, 1.0, 0.0, -1.0, "Floating point division by zero"},
                        {1e308, 0.0, 1e308, 1.0, "Floating point overflow"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ExperimentState state = MakeKalmanState(1, c.alpha, c.q, c.r);
    state.setup.ModelTheta[1] = 0.25;
    state.run.ModelRegressor[1] = c.x;
    EXPECT_EQ(ErrorMessageOf([&] { EstimateKalman(state, 1.0, 0.0); }), c.message);
    EXPECT_EQ(state.setup.ModelTheta[1], 0.25);
    EXPECT_EQ(Covariance(state, 1, 1), c.alpha);
  }
}

}  // namespace
}  // namespace talvira

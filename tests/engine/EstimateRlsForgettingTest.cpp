#include "EstimateRlsForgetting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "ErrorMessage.h"
#include "EstimateRls.h"
#include "HeldParameter.h"
#include "IdentificationRun.h"
#include "SameBits.h"
#include "TrackingRun.h"

namespace talvira {
namespace {

ExperimentState MakeForgettingState(int m, double alpha, double lambda) {
  ExperimentState state;
  state.setup.ModelParamCount = m;
  state.setup.ModelRightOrder = m;
  state.setup.Alpha = alpha;
  state.setup.Lambda = lambda;
  for (int i = 1; i <= m; ++i) state.setup.AdjustFlags[i] = 1;
  return state;
}

std::vector<RlsKernel> BothKernels() {
  std::vector<RlsKernel> kernels = {RlsKernel::kPortable};
  if (RlsKernelAvailable(RlsKernel::kWide)) kernels.push_back(RlsKernel::kWide);
  return kernels;
}

double ModelOutputOf(const ExperimentState& state) {
  double sum = 0.0;
  for (int i = 1; i <= state.setup.ModelParamCount; ++i) {
    sum += state.setup.ModelTheta[i] * state.run.ModelRegressor[i];
  }
  return sum;
}

// lambda = 1 is the designed least squares, bit for bit, on either kernel:
// random regressors and outputs through both estimators, every parameter and
// every entry of P compared after every iteration, for small and full models.
TEST(EstimateRlsForgettingTest, LambdaOneIsLeastSquaresBitForBitOnBothKernels) {
  for (RlsKernel kernel : BothKernels()) {
    for (int m : {1, 3, 7, 20}) {
      SCOPED_TRACE(std::string(kernel == RlsKernel::kWide ? "wide " : "portable ") +
                   std::to_string(m));
      std::mt19937 random(m);
      std::uniform_real_distribution<double> uniform(-1.0, 1.0);
      ExperimentState rls = MakeForgettingState(m, 100.0, 1.0);
      rls.setup.AdjustFlags[1] = 0;
      ExperimentState forgetting = rls;
      forgetting.setup.TraceLimit = 0.0;
      for (int k = 0; k < 300; ++k) {
        for (ExperimentState* state : {&rls, &forgetting}) state->run.IterationIndex = k;
        for (int i = 1; i <= m; ++i) {
          const double x = uniform(random);
          rls.run.ModelRegressor[i] = x;
          forgetting.run.ModelRegressor[i] = x;
        }
        const double y = uniform(random);
        EstimateRlsWith(kernel, rls, y, ModelOutputOf(rls));
        EstimateRlsForgettingWith(kernel, forgetting, y, ModelOutputOf(forgetting));
        ASSERT_TRUE(SameBits(rls.setup.ModelTheta, forgetting.setup.ModelTheta)) << "k " << k;
        ASSERT_TRUE(SameBits(rls.run.CovarianceMatrix, forgetting.run.CovarianceMatrix))
            << "k " << k;
      }
    }
  }
}

// The same through whole runs of the table's methods: every ModelTheta of
// every iteration.
TEST(EstimateRlsForgettingTest, LambdaOneRunEqualsLeastSquaresRun) {
  ExperimentState rls = TrackingExperiment(Method::kRls, 3000);
  ExperimentState forgetting = TrackingExperiment(Method::kRlsForgetting, 3000);
  forgetting.setup.Lambda = 1.0;
  ModelThetaRecorder rlsTheta, forgettingTheta;
  IdentificationRun::Run(rls, 77u, &rlsTheta);
  IdentificationRun::Run(forgetting, 77u, &forgettingTheta);
  ASSERT_EQ(rlsTheta.theta.size(), 3001u * 5);
  EXPECT_TRUE(SameBits(rlsTheta.theta, forgettingTheta.theta));
  EXPECT_TRUE(SameBits(rls.setup.ModelTheta, forgetting.setup.ModelTheta));
}

// Reference in long double from the equation in the header.
TEST(EstimateRlsForgettingTest, FollowsItsEquationWithLambdaBelowOne) {
  const int m = 4;
  const long double lambda = 0.9L;
  std::mt19937 random(5);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  ExperimentState state = MakeForgettingState(m, 10.0, 0.9);
  std::vector<long double> p(m * m, 0.0L), theta(m, 0.0L);
  for (int i = 0; i < m; ++i) p[i * m + i] = 10.0L;
  for (int k = 0; k < 40; ++k) {
    state.run.IterationIndex = k;
    std::vector<long double> x(m), v(m, 0.0L), gain(m), next(m * m, 0.0L);
    for (int i = 0; i < m; ++i) x[i] = state.run.ModelRegressor[i + 1] = uniform(random);
    const double y = uniform(random);
    const double ym = ModelOutputOf(state);
    long double s = 0.0L;
    for (int i = 0; i < m; ++i) {
      for (int j = 0; j < m; ++j) v[i] += p[i * m + j] * x[j];
      s += v[i] * x[i];
    }
    for (int i = 0; i < m; ++i) gain[i] = v[i] / (lambda + s);
    for (int i = 0; i < m; ++i) {
      for (int j = 0; j < m; ++j) {
        for (int l = 0; l < m; ++l) {
          next[i * m + j] += ((i == l ? 1.0L : 0.0L) - gain[i] * x[l]) * p[l * m + j];
        }
        next[i * m + j] /= lambda;
      }
      theta[i] += gain[i] * (y - ym);
    }
    p = next;
    EstimateRlsForgetting(state, y, ym);
  }
  for (int i = 1; i <= m; ++i) {
    EXPECT_NEAR(state.setup.ModelTheta[i], static_cast<double>(theta[i - 1]), 1e-9);
    for (int j = 1; j <= m; ++j) {
      EXPECT_NEAR(Covariance(state, i, j), static_cast<double>(p[(i - 1) * m + j - 1]),
                  1e-9 * std::fabs(static_cast<double>(p[(i - 1) * m + j - 1])) + 1e-12);
    }
  }
}

TEST(EstimateRlsForgettingTest, TraceLimitScalesTheNewMatrixDownToIt) {
  // Computed by hand: a zero regressor leaves K = 0, so the new P is
  // P / lambda = diag(4, 2) / 0.5 = diag(8, 4), trace 12; a limit of 9 scales
  // it by 9/12 to diag(6, 3); a limit of 12 or more leaves it.
  struct Case {
    double limit;
    double p11, p22;
  };
  const Case cases[] = {{0.0, 8.0, 4.0}, {9.0, 6.0, 3.0}, {12.0, 8.0, 4.0}, {100.0, 8.0, 4.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    ExperimentState state = MakeForgettingState(2, 1.0, 0.5);
    state.setup.TraceLimit = c.limit;
    state.run.IterationIndex = 3;
    Covariance(state, 1, 1) = 4.0;
    Covariance(state, 2, 2) = 2.0;
    EstimateRlsForgetting(state, 1.0, 0.0);
    EXPECT_EQ(Covariance(state, 1, 1), c.p11);
    EXPECT_EQ(Covariance(state, 2, 2), c.p22);
    EXPECT_EQ(Covariance(state, 1, 2), 0.0);
  }
}

// The trace of P as the run goes, before each update.
class WindUpRecorder : public RunObserver {
 public:
  void OnIteration(const ExperimentState& state) override {
    double trace = 0.0;
    for (int i = 0; i < state.setup.ModelParamCount; ++i) {
      trace += state.run.CovarianceMatrix[i * kModelCapacity + i];
    }
    if (state.run.IterationIndex > 0) largest = std::max(largest, trace);
  }
  double largest = 0.0;
};

// With a step input the regressor stops exciting the plant once its output
// has settled: forgetting then divides P by lambda at every iteration in the
// directions it no longer sees, and P winds up. The trace limit bounds it.
TEST(EstimateRlsForgettingTest, StepInputWindsUpWithoutTheTraceLimitAndNotWithIt) {
  auto largestTrace = [](double limit) {
    ExperimentState state = TrackingExperiment(Method::kRlsForgetting, 1500);
    state.setup.InputIsStep = true;
    state.setup.NoiseLevel = 0.0;
    state.setup.Alpha = 10.0;
    state.setup.Lambda = 0.98;
    state.setup.TraceLimit = limit;
    WindUpRecorder recorder;
    IdentificationRun::Run(state, 3u, &recorder);
    return recorder.largest;
  };
  const double unbounded = largestTrace(0.0);
  const double bounded = largestTrace(100.0);
  EXPECT_GT(unbounded, 1e8);
  EXPECT_LE(bounded, 100.0 * (1 + 1e-12));
  EXPECT_GT(bounded, 50.0);
}

TEST(EstimateRlsForgettingTest, HeldParameterKeepsItsValue) {
  ExpectHeldParameterKeepsItsValue(MakeForgettingState(3, 100.0, 0.95), &EstimateRlsForgetting);
}

TEST(EstimateRlsForgettingTest, ArithmeticFaultsAreTheDesignedMessages) {
  // Alpha = -4, x = 0.5: x' P x = -1 = -lambda for lambda = 1; Alpha = -2,
  // lambda = 0.5 as well. Alpha = 1e300, x = 0, lambda = 1e-10: P / lambda
  // leaves the double range, and P stays as it was.
  struct Case {
    double alpha, x, lambda;
    const char* message;
  };
  const Case cases[] = {{-4.0, 0.5, 1.0, "Floating point division by zero"},
                        {-2.0, 0.5, 0.5, "Floating point division by zero"},
                        {1e300, 0.0, 1e-10, "Floating point overflow"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ExperimentState state = MakeForgettingState(1, c.alpha, c.lambda);
    state.setup.ModelTheta[1] = 0.25;
    state.run.ModelRegressor[1] = c.x;
    state.run.IterationIndex = 1;
    Covariance(state, 1, 1) = c.alpha;
    EXPECT_EQ(ErrorMessageOf([&] { EstimateRlsForgetting(state, 1.0, 0.0); }), c.message);
    EXPECT_EQ(state.setup.ModelTheta[1], 0.25);
    EXPECT_EQ(Covariance(state, 1, 1), c.alpha);
  }
}

}  // namespace
}  // namespace talvira

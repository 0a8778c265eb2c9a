// The method table against the designed facts: numbering, file keys and
// coefficients as literals, and each row's update against its equation worked
// out by hand.
#include "MethodTable.h"

#include <gtest/gtest.h>

#include <string>

namespace talvira {
namespace {

struct DesignedMethod {
  int number;  // the designed value of EstimationMethod, the menu's order
  const char* key;
  bool alpha;  // ALPHA, else GAMMA
  // theta after one update of theta = (0.5, 1, 1.5) with x = (0.4, -0.2, 0.7),
  // e = 1.3, GAMMA 0.3, k = 9 and, for least squares and the Kalman filter,
  // P = 1.5 on the diagonal and 0.25 elsewhere, lambda = 0.8, r = 2; computed
  // by hand with exact fractions from the update equations in EstimateRls.h,
  // GradientEstimators.h, EstimateRlsForgetting.h and EstimateKalman.h.
  double theta[3];
};

const DesignedMethod kDesigned[] = {
    {0, "rls", true, {395.0 / 413, 813.0 / 826, 1811.0 / 826}},
    {1, "stochastic-approximation", false, {0.5156, 0.9922, 1.5273}},
    {2, "kaczmarz", false, {203.0 / 198, 73.0 / 99, 479.0 / 198}},
    {3, "gradient-quadratic", false, {0.656, 0.922, 1.773}},
    {4, "gradient-modulus", false, {0.62, 0.94, 1.71}},
    {5, "simplified-quadratic", false, {0.89, 0.61, 1.89}},
    {6, "simplified-modulus", false, {0.8, 0.7, 1.8}},
    {7, "sign", false, {0.8, 1.3, 1.8}},
    {8, "rls-forgetting", true, {375.0 / 373, 733.0 / 746, 1691.0 / 746}},
    {9, "kalman", true, {495.0 / 613, 1213.0 / 1226, 2411.0 / 1226}},
};

TEST(MethodTableTest, RowsHoldTheDesignedNumbersKeysAndCoefficients) {
  ASSERT_EQ(MethodTable::All().size(), std::size(kDesigned));
  for (const DesignedMethod& d : kDesigned) {
    SCOPED_TRACE(d.key);
    const MethodEntry& row = MethodTable::All()[static_cast<std::size_t>(d.number)];
    EXPECT_EQ(static_cast<int>(row.id), d.number);
    EXPECT_EQ(std::string(row.key), d.key);
    EXPECT_EQ(row.coefficient, d.alpha ? Coefficient::kAlpha : Coefficient::kGamma);
    const MethodEntry* byKey = MethodTable::FromKey(d.key);
    ASSERT_NE(byKey, nullptr);
    EXPECT_EQ(static_cast<int>(byKey->id), d.number);
    EXPECT_EQ(std::string(MethodTable::Key(static_cast<Method>(d.number))), d.key);
    EXPECT_EQ(MethodTable::TakesAlpha(static_cast<Method>(d.number)), d.alpha);
  }
}

TEST(MethodTableTest, ValuesOutsideTheTableHaveNoKeyAndNoUpdate) {
  const Method outside = static_cast<Method>(MethodTable::kCount);
  EXPECT_EQ(MethodTable::Find(outside), nullptr);
  EXPECT_EQ(MethodTable::Key(outside), nullptr);
  EXPECT_FALSE(MethodTable::TakesAlpha(outside));
  ExperimentState state;
  state.setup.ModelParamCount = 1;
  state.setup.ModelTheta[1] = 0.25;
  state.setup.AdjustFlags[1] = 1;
  state.run.ModelRegressor[1] = 1.0;
  MethodTable::UpdateOf(outside)(state, 5.0, 0.0);
  EXPECT_EQ(state.setup.ModelTheta[1], 0.25);
}

TEST(MethodTableTest, UnknownKeysAreRefused) {
  for (const char* key : {"", "RLS", "rls ", "gradient", "newton", "all"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(MethodTable::FromKey(key), nullptr);
  }
}

TEST(MethodTableTest, EachKeyUpdatesByItsOwnEquation) {
  for (const DesignedMethod& d : kDesigned) {
    SCOPED_TRACE(d.key);
    ExperimentState state;
    state.setup.ModelRightOrder = 2;
    state.setup.ModelLeftOrder = 1;
    state.setup.ModelParamCount = 3;
    state.setup.Gamma = 0.3;
    state.setup.Alpha = 2.0;  // used at k = 0 only
    state.setup.Lambda = 0.8;
    state.setup.NoiseVariance = 2.0;
    state.setup.DriftVariance = 0.1;  // changes P only
    state.run.IterationIndex = 9;
    const double x[] = {0.4, -0.2, 0.7};
    for (int i = 1; i <= 3; ++i) {
      state.setup.AdjustFlags[i] = 1;
      state.setup.ModelTheta[i] = 0.5 * i;
      state.run.ModelRegressor[i] = x[i - 1];
      for (int j = 1; j <= 3; ++j) {
        state.run.CovarianceMatrix[(i - 1) * kModelCapacity + j - 1] = i == j ? 1.5 : 0.25;
      }
    }
    const MethodEntry* entry = MethodTable::FromKey(d.key);
    ASSERT_NE(entry, nullptr);
    entry->update(state, 1.7, 0.4);
    for (int i = 1; i <= 3; ++i) {
      // Stochastic approximation and Kaczmarz keep some values as 6-byte reals.
      EXPECT_NEAR(state.setup.ModelTheta[i], d.theta[i - 1], 1e-9) << "theta_" << i;
    }
  }
}

}  // namespace
}  // namespace talvira

/*
 * Tests the two regressor updates: after each call, the first entries of the model or object
 * regressor must hold the newest inputs and then the past outputs in the order that Expected
 * builds, and every later entry must keep a marker value. The model case runs over parameterised
 * shapes of right and left orders, and the object case over plant orders 0 to 3, where it uses
 * 2n+1 entries. Two short runs traced by hand check the shifting directly. Regressor entries are
 * indexed from 1, and each update takes the previous output and the current input.
 */
#include "SignalVectors.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace talvira {
namespace {

// No sample can equal it, since U gives at least 10 and Y gives 0 or at least 100, so any stray
// write shows.
constexpr double kUntouched = -77.0;  // marks entries the updates must not write

// Distinct samples so that any misplaced entry shows: u(k) = 10 + k, y(k) = 100 + k.
double U(int k) {
  return 10.0 + k;
}
double Y(int k) {
  // A negative k is a sample before the run starts, which the regressors hold as 0.
  return k < 0 ? 0.0 : 100.0 + k;
}

// The vector by its definition: u(k), ..., u(k-r+1), y(k-1), ..., y(k-l), with
// samples before the start of the run counting as 0.
std::vector<double> Expected(int k, int r, int l) {
  // For k = 2, r = 3, l = 1 this gives {U(2), U(1), U(0), Y(1)} = {12, 11, 10, 101}.
  std::vector<double> expected;
  for (int d = 0; d < r; ++d) {
    expected.push_back(k - d >= 0 ? U(k - d) : 0.0);
  }
  for (int d = 1; d <= l; ++d) {
    expected.push_back(Y(k - d));
  }
  return expected;
}

// right is the count of input terms and left the count of past-output terms; name labels the
// instantiated test.
struct ModelShape {
  const char* name;
  int right;
  int left;
};

// Lets gtest print a shape by its name in failure messages.
void PrintTo(const ModelShape& shape, std::ostream* out) {
  *out << shape.name;
}

class ModelRegressorTest : public ::testing::TestWithParam<ModelShape> {};

TEST_P(ModelRegressorTest, HoldsLatestSamplesAndNothingElse) {
  const ModelShape shape = GetParam();
  const int m = shape.right + shape.left;
  ExperimentState state;
  state.setup.ModelRightOrder = shape.right;
  state.setup.ModelLeftOrder = shape.left;
  state.setup.ModelParamCount = m;
  // Only the first m entries start at 0; the rest are marked so that writes beyond the model show.
  for (int i = 1; i <= kModelCapacity; ++i) {
    state.run.ModelRegressor[i] = i <= m ? 0.0 : kUntouched;
  }
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    // Y(k - 1) is the output of the previous step: at k = 0 it is Y(-1) = 0.
    UpdateModelRegressor(state, Y(k - 1), U(k));
    const std::vector<double> expected = Expected(k, shape.right, shape.left);
    for (int i = 1; i <= m; ++i) {
      EXPECT_EQ(state.run.ModelRegressor[i], expected[i - 1]) << "entry " << i;
    }
    for (int i = m + 1; i <= kModelCapacity; ++i) {
      EXPECT_EQ(state.run.ModelRegressor[i], kUntouched) << "entry " << i;
    }
  }
}

// Empty, with both orders 0, must leave every entry untouched; R10L10 and ImpulseResponse20 fill
// 20 entries each.
INSTANTIATE_TEST_SUITE_P(Shapes, ModelRegressorTest,
                         ::testing::Values(ModelShape{"ImpulseResponse3", 3, 0},
                                           ModelShape{"R2L1", 2, 1}, ModelShape{"R1L2", 1, 2},
                                           ModelShape{"R0L1", 0, 1}, ModelShape{"R1L0", 1, 0},
                                           ModelShape{"R0L3", 0, 3}, ModelShape{"Empty", 0, 0},
                                           ModelShape{"R10L10", 10, 10},
                                           ModelShape{"ImpulseResponse20", 20, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class ObjectRegressorTest : public ::testing::TestWithParam<int> {};

TEST_P(ObjectRegressorTest, HoldsLatestSamplesAndNothingElse) {
  const int n = GetParam();
  // A plant of order n holds n + 1 inputs and n past outputs.
  const int used = 2 * n + 1;
  ExperimentState state;
  state.setup.PlantOrder = n;
  for (int i = 1; i <= kPlantCapacity; ++i) {
    state.run.ObjectRegressor[i] = i <= used ? 0.0 : kUntouched;
  }
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    UpdateObjectRegressor(state, Y(k - 1), U(k));
    const std::vector<double> expected = Expected(k, n + 1, n);
    for (int i = 1; i <= used; ++i) {
      EXPECT_EQ(state.run.ObjectRegressor[i], expected[i - 1]) << "entry " << i;
    }
    for (int i = used + 1; i <= kPlantCapacity; ++i) {
      EXPECT_EQ(state.run.ObjectRegressor[i], kUntouched) << "entry " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PlantOrders, ObjectRegressorTest, ::testing::Values(0, 1, 2, 3));

// A unit step: the first call gives {1, 0, 0}, since no earlier input or output exists; the second
// shifts in u = 1 and y = 0.25, giving {1, 1, 0.25}.
TEST(ObjectRegressorTest, OrderOneStepInputFirstTwoIterations) {
  ExperimentState state;
  state.setup.PlantOrder = 1;
  UpdateObjectRegressor(state, 0.0, 1.0);
  EXPECT_EQ(state.run.ObjectRegressor[1], 1.0);
  EXPECT_EQ(state.run.ObjectRegressor[2], 0.0);
  EXPECT_EQ(state.run.ObjectRegressor[3], 0.0);
  UpdateObjectRegressor(state, 0.25, 1.0);
  EXPECT_EQ(state.run.ObjectRegressor[1], 1.0);
  EXPECT_EQ(state.run.ObjectRegressor[2], 1.0);
  EXPECT_EQ(state.run.ObjectRegressor[3], 0.25);
}

// Order 3 holds four inputs and three outputs: after four calls U(0) is still the last input and
// Y(0) the last output, and the fifth call shifts both out.
TEST(ObjectRegressorTest, OrderThreeAfterFourAndFiveIterations) {
  ExperimentState state;
  state.setup.PlantOrder = 3;
  for (int k = 0; k <= 3; ++k) {
    UpdateObjectRegressor(state, Y(k - 1), U(k));
  }
  const double afterFour[] = {U(3), U(2), U(1), U(0), Y(2), Y(1), Y(0)};
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(state.run.ObjectRegressor[i], afterFour[i - 1]) << "entry " << i;
  }
  UpdateObjectRegressor(state, Y(3), U(4));
  const double afterFive[] = {U(4), U(3), U(2), U(1), Y(3), Y(2), Y(1)};
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(state.run.ObjectRegressor[i], afterFive[i - 1]) << "entry " << i;
  }
}

}  // namespace
}  // namespace talvira

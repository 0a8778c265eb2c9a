/*
 * Checks IdentificationRun. Reset seeds the generator and clears the run values for the configured
 * sizes, and Run then iterates k from 0 through ObservationCount. As the tests show, each
 * iteration forms the input (1 for a step, otherwise 0.2 times a draw from 0..4), the plant output
 * from ObjectTheta plus drawn noise, and the model output ym from ModelTheta. It then calls the
 * observer before the chosen estimator corrects the parameters. Recorder copies each iteration
 * into a Snapshot, and the tests replay the generator's draws to recompute inputs and outputs and
 * check iteration counts, error messages, restarts and convergence.
 */
#include "IdentificationRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "ErrorMessage.h"
#include "FloatError.h"
#include "MethodTable.h"
#include "RandomGenerator.h"

namespace talvira {
namespace {

// The order-2 plant of the discretisation example (gain 1, sampling step 0.5).
const double kOrderTwoPlant[] = {8.65801e-3, 1.7316e-2, 8.65801e-3, 1.72294, -0.74026};

// One iteration as the observer saw it; the parameters are those before that iteration's
// correction.
struct Snapshot {
  std::int32_t k;
  double input, y, ym;
  std::vector<double> objectRegressor, modelRegressor, modelTheta;
};

class Recorder : public RunObserver {
 public:
  void OnIteration(const ExperimentState& state) override {
    // A plant of order n has 2n + 1 regressor entries, as SetPlant also assumes; the model has
    // ModelParamCount entries.
    const int p = 2 * state.setup.PlantOrder + 1;
    const int m = state.setup.ModelParamCount;
    Snapshot s{state.run.IterationIndex,
               state.run.InputValue,
               state.run.ObjectOutput,
               state.run.ModelOutput,
               {},
               {},
               {}};
    for (int i = 1; i <= p; ++i) s.objectRegressor.push_back(state.run.ObjectRegressor[i]);
    for (int i = 1; i <= m; ++i) {
      s.modelRegressor.push_back(state.run.ModelRegressor[i]);
      s.modelTheta.push_back(state.setup.ModelTheta[i]);
    }
    snapshots.push_back(std::move(s));
  }
  std::vector<Snapshot> snapshots;
};

// Copies 2 * order + 1 coefficients, so order 0 takes one.
void SetPlant(ExperimentState& state, int order, const double* theta) {
  state.setup.PlantOrder = order;
  for (int i = 1; i <= 2 * order + 1; ++i) state.setup.ObjectTheta[i] = theta[i - 1];
}

// The parameter count is always the sum of the two orders.
void SetModel(ExperimentState& state, int right, int left) {
  state.setup.ModelRightOrder = right;
  state.setup.ModelLeftOrder = left;
  state.setup.ModelParamCount = right + left;
}

// A plant of order 2 with a model of its structure, white noise, no noise.
ExperimentState OrderTwoSetup(Method method, int n) {
  ExperimentState state;
  SetPlant(state, 2, kOrderTwoPlant);
  // Model orders 3 and 2 give five parameters, the same count as the plant's coefficients.
  SetModel(state, 3, 2);
  state.setup.EstimationMethod = method;
  state.setup.ObservationCount = n;
  return state;
}

std::string RunMessage(ExperimentState& state, std::uint32_t seed, RunObserver* observer) {
  // Returns the error text, or "no error" when the run finishes.
  return ErrorMessageOf([&] { IdentificationRun::Run(state, seed, observer); });
}

// The first seed whose first draw in 0..4 is the given value.
std::uint32_t SeedWithFirstInputDraw(std::uint32_t value) {
  // Tries seeds from 1 upward; value must lie in 0..4, or the loop never returns.
  for (std::uint32_t seed = 1;; ++seed) {
    RandomGenerator random;
    random.Seed(seed);
    if (random.Draw(5) == value) return seed;
  }
}

TEST(IdentificationRunTest, ResetZeroesRunValuesAndSeeds) {
  // InitialValuesGiven decides whether Reset keeps the parameters and what it writes to the flags.
  for (bool given : {false, true}) {
    SCOPED_TRACE(given);
    ExperimentState state;
    SetModel(state, 2, 1);
    state.setup.PlantOrder = 1;
    state.setup.InitialValuesGiven = given;
    // Every slot is filled first, so the test can tell which ones Reset touched.
    for (int i = 1; i <= kModelCapacity; ++i) {
      state.run.ModelRegressor[i] = 5.0;
      state.setup.ModelTheta[i] = 6.0;
    }
    for (int i = 1; i <= kPlantCapacity; ++i) state.run.ObjectRegressor[i] = 7.0;
    state.run.ObjectOutput = 8.0;
    state.run.IterationIndex = 9;
    IdentificationRun::Reset(state, 1234u);
    // Three model parameters and 2 * 1 + 1 plant regressor entries are the sizes Reset clears.
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(state.run.ModelRegressor[i], 0.0);
      EXPECT_EQ(state.run.ObjectRegressor[i], 0.0);
      EXPECT_EQ(state.setup.ModelTheta[i], given ? 6.0 : 0.0);
      EXPECT_EQ(state.setup.AdjustFlags[i], given ? 0 : 1);
    }
    // Entry 4 lies beyond both sizes and keeps its value.
    EXPECT_EQ(state.run.ModelRegressor[4], 5.0);
    EXPECT_EQ(state.setup.ModelTheta[4], 6.0);
    EXPECT_EQ(state.run.ObjectRegressor[4], 7.0);
    EXPECT_EQ(state.run.ObjectOutput, 0.0);
    EXPECT_EQ(state.run.IterationIndex, 0);
    // After seeding, the generator's state equals the seed.
    EXPECT_EQ(state.run.Random.State(), 1234u);
  }
}

struct CountCase {
  std::int32_t n;
  std::size_t iterations;
  std::int32_t indexAfter;
};

TEST(IdentificationRunTest, IterationCount) {
  // A count n gives n + 1 iterations, k = 0..n, and leaves IterationIndex at n + 1; a negative
  // count gives no iteration and leaves the index at 0.
  const CountCase cases[] = {{-5, 0, 0}, {-1, 0, 0}, {0, 1, 1}, {4, 5, 5}};
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.n);
    ExperimentState state = OrderTwoSetup(Method::kGradientQuadratic, c.n);
    state.setup.Gamma = 0.01;
    state.run.ModelOutput = 3.5;  // from an earlier run
    Recorder recorder;
    IdentificationRun::Run(state, 1u, &recorder);
    ASSERT_EQ(recorder.snapshots.size(), c.iterations);
    for (std::size_t i = 0; i < c.iterations; ++i) {
      EXPECT_EQ(recorder.snapshots[i].k, static_cast<std::int32_t>(i));
    }
    EXPECT_EQ(state.run.IterationIndex, c.indexAfter);
    // With no iteration, the stale ModelOutput survives and the parameters stay zero.
    if (c.iterations == 0) {
      EXPECT_EQ(state.run.ModelOutput, 3.5);
      for (int i = 1; i <= 5; ++i) EXPECT_EQ(state.setup.ModelTheta[i], 0.0);
    }
  }
}

TEST(IdentificationRunTest, LargestCountEnds) {
  // Continuing just below the largest count: the loop still stops after it.
  ExperimentState state = OrderTwoSetup(Method::kSign, std::numeric_limits<std::int32_t>::max());
  // Resetting and then moving the index near the largest int32 value checks that the last
  // iteration, k at that largest value, still runs and that the loop then ends instead of
  // wrapping.
  IdentificationRun::Reset(state, 1u);
  state.run.IterationIndex = std::numeric_limits<std::int32_t>::max() - 2;
  Recorder recorder;
  IdentificationRun::Iterate(state, &recorder);
  EXPECT_EQ(recorder.snapshots.size(), 3u);
  EXPECT_EQ(recorder.snapshots.back().k, std::numeric_limits<std::int32_t>::max());
}

TEST(IdentificationRunTest, StepInputOrderOnePlantFirstTwoIterations) {
  ExperimentState state;
  const double plant[] = {0.5, 0.25, 0.75};
  SetPlant(state, 1, plant);
  SetModel(state, 1, 1);
  state.setup.InputIsStep = true;
  // kCount lies past the table's methods, so no estimator runs, the parameters stay 0 and ym is 0.
  state.setup.EstimationMethod = static_cast<Method>(MethodTable::kCount);  // no estimator
  state.setup.ObservationCount = 1;
  Recorder recorder;
  IdentificationRun::Run(state, 99u, &recorder);
  ASSERT_EQ(recorder.snapshots.size(), 2u);
  const Snapshot& first = recorder.snapshots[0];
  EXPECT_EQ(first.input, 1.0);
  // Plant regressor (u(k), u(k-1), y(k-1)) and model regressor (u(k), y(k-1)) at k = 0, with the
  // history zeroed.
  EXPECT_EQ(first.objectRegressor, (std::vector<double>{1.0, 0.0, 0.0}));
  EXPECT_EQ(first.modelRegressor, (std::vector<double>{1.0, 0.0}));
  EXPECT_EQ(first.y, 0.5);
  const Snapshot& second = recorder.snapshots[1];
  // At k = 1 the histories have shifted in u(0) = 1 and y(0) = 0.5.
  EXPECT_EQ(second.objectRegressor, (std::vector<double>{1.0, 1.0, 0.5}));
  EXPECT_EQ(second.modelRegressor, (std::vector<double>{1.0, 0.5}));
  EXPECT_EQ(second.y, 0.5 + 0.25 + 0.75 * 0.5);  // computed by hand: 1.125
  EXPECT_EQ(second.ym, 0.0);
}

struct NoiseCase {
  const char* name;
  bool step;
  double level;
};

TEST(IdentificationRunTest, InputAndNoiseFollowTheDraws) {
  const NoiseCase cases[] = {
      {"WhiteNoiseLevel4", false, 4.0},  // noise 2 r 0.2, r = 0..4
      {"WhiteNoiseLevel0", false, 0.0},
      {"StepLevel0.5", true, 0.5},  // noise r 0.5 0.1, r = 0..9
      {"StepNegativeLevel", true, -2.0},
  };
  for (const NoiseCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExperimentState state;
    const double plant[] = {0.5, 0.25, 0.75};
    SetPlant(state, 1, plant);
    SetModel(state, 2, 1);
    state.setup.InputIsStep = c.step;
    state.setup.NoiseLevel = c.level;
    state.setup.EstimationMethod = Method::kGradientQuadratic;
    state.setup.Gamma = 0.1;
    state.setup.ObservationCount = 30;
    Recorder recorder;
    // The generator is reseeded with the run's seed to replay its draws in the same order: for
    // white-noise input the input draw comes before the noise draw, and for a step input only the
    // noise is drawn.
    IdentificationRun::Run(state, 4242u, &recorder);
    RandomGenerator random;
    random.Seed(4242u);
    double previousY = 0, previousU = 0;
    for (const Snapshot& s : recorder.snapshots) {
      SCOPED_TRACE(s.k);
      double noise;
      if (c.step) {
        EXPECT_EQ(s.input, 1.0);
        noise = random.Draw(10) * c.level * 0.1;
      } else {
        EXPECT_NEAR(s.input, 0.2 * random.Draw(5), 1e-15);
        noise = std::sqrt(c.level) * random.Draw(5) * 0.2;
      }
      // The plant coefficients 0.5, 0.25 and 0.75 applied to u(k), u(k-1) and the previous noisy
      // y.
      const double clean = 0.5 * s.input + 0.25 * previousU + 0.75 * previousY;
      EXPECT_NEAR(s.y, clean + noise, 1e-12);
      // The third model regressor entry, after two input terms, is y(k-1) including its noise.
      EXPECT_EQ(s.modelRegressor[2], previousY);  // the noisy output enters the model
      double ym = 0;
      for (int i = 0; i < 3; ++i) ym += s.modelTheta[i] * s.modelRegressor[i];
      // Exact equality: ym is the same left-to-right sum over the snapshot's parameters, which are
      // those before the correction.
      EXPECT_EQ(s.ym, ym);
      previousY = s.y;
      previousU = s.input;
    }
  }
}

TEST(IdentificationRunTest, NegativeNoiseLevelWithWhiteNoiseFailsAtFirstIteration) {
  ExperimentState state = OrderTwoSetup(Method::kRls, 10);
  state.setup.Alpha = 1000;
  state.setup.NoiseLevel = -0.01;
  Recorder recorder;
  // The white-noise path takes the square root of NoiseLevel, so -0.01 is an invalid operation. It
  // is raised before the observer is first called, which leaves no snapshot, whereas a step input
  // scales by the level without a root.
  EXPECT_EQ(RunMessage(state, 7u, &recorder), "Invalid floating point operation");
  EXPECT_TRUE(recorder.snapshots.empty());
  EXPECT_EQ(state.run.IterationIndex, 0);
}

TEST(IdentificationRunTest, KaczmarzGammaZeroWithZeroFirstInputIsDivisionByZero) {
  ExperimentState state = OrderTwoSetup(Method::kKaczmarz, 10);
  state.setup.Gamma = 0.0;
  Recorder recorder;
  // Input 0 at k = 0 with zero history makes the whole regressor zero, so |x|^2 + gamma = 0.
  EXPECT_EQ(RunMessage(state, SeedWithFirstInputDraw(0), &recorder),
            "Floating point division by zero");
  // One snapshot: the observer is called before the estimator raises, and the index stays at the
  // failing iteration.
  ASSERT_EQ(recorder.snapshots.size(), 1u);
  EXPECT_EQ(state.run.IterationIndex, 0);
}

TEST(IdentificationRunTest, RlsWithDenominatorZeroIsDivisionByZero) {
  // One parameter, first input 0.4: Alpha chosen so that (Alpha x) x is -1.
  ExperimentState state;
  const double plant[] = {1.0};
  // Order 0 with a single coefficient and a one-parameter model, so x is just u(0).
  SetPlant(state, 0, plant);
  SetModel(state, 1, 0);
  state.setup.ObservationCount = 5;
  // The input as the run forms it: 0.2 times the draw 2 in long double, rounded to double.
  const double x = static_cast<double>(0.2L * 2);
  double alpha = -1.0 / (x * x);
  // Moves Alpha one representable value at a time, toward zero while the product is below -1 and
  // away from zero otherwise, until (Alpha x) x is exactly -1 and 1 + x' P x vanishes at k = 0.
  for (int tries = 0; tries < 8 && (alpha * x) * x != -1.0; ++tries) {
    alpha = std::nextafter(alpha, (alpha * x) * x < -1.0 ? 0.0 : -1e9);
  }
  // Stops the test if no nearby Alpha hits -1 exactly.
  ASSERT_EQ((alpha * x) * x, -1.0);
  state.setup.Alpha = alpha;
  // A null observer is accepted.
  EXPECT_EQ(RunMessage(state, SeedWithFirstInputDraw(2), nullptr),
            "Floating point division by zero");
  EXPECT_EQ(state.run.IterationIndex, 0);
}

TEST(IdentificationRunTest, DivergingGradientRunOverflows) {
  ExperimentState state = OrderTwoSetup(Method::kGradientQuadratic, 100000);
  // Gamma 50 makes the gradient step grow on this plant until a correction overflows.
  state.setup.Gamma = 50.0;
  Recorder recorder;
  EXPECT_EQ(RunMessage(state, 3u, &recorder), "Floating point overflow");
  const std::int32_t failed = state.run.IterationIndex;
  EXPECT_GT(failed, 1);
  // The failing correction leaves no parameter infinite or NaN.
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(std::isfinite(state.setup.ModelTheta[i]));
  // The same run stopped one iteration earlier completes.
  ExperimentState shorter = OrderTwoSetup(Method::kGradientQuadratic, failed - 1);
  shorter.setup.Gamma = 50.0;
  EXPECT_EQ(RunMessage(shorter, 3u, nullptr), "no error");
}

TEST(IdentificationRunTest, UnstablePlantOutputOverflows) {
  ExperimentState state;
  const double plant[] = {1e200, 1e200, 1e200};
  SetPlant(state, 1, plant);
  state.setup.InputIsStep = true;
  state.setup.EstimationMethod = static_cast<Method>(MethodTable::kCount);
  state.setup.ObservationCount = 10;
  Recorder recorder;
  // y(0) = 1e200 u(0) fits, but at k = 1 the term 1e200 y(0) = 1e400 overflows, leaving
  // IterationIndex at 1 and the stored output still y(0).
  EXPECT_EQ(RunMessage(state, 1u, &recorder), "Floating point overflow");
  EXPECT_EQ(state.run.IterationIndex, 1);
  EXPECT_EQ(state.run.ObjectOutput, 1e200);  // y(0) stays
}

// A faster-mixing order-2 plant (poles of modulus about 0.55).
const double kWellConditionedPlant[] = {0.5, 0.3, -0.2, 0.5, -0.3};

struct ConvergenceCase {
  const char* name;
  const double* plant;
  Method method;
  double coefficient;  // Alpha or Gamma
  std::int32_t n;
  double thetaTolerance;
  double errorRatio;  // late errors against the late outputs
};

TEST(IdentificationRunTest, ModelOfPlantStructureConverges) {
  // Kaczmarz converges slowly on the strongly correlated signals of the first
  // plant, so it is shown on the second.
  const ConvergenceCase cases[] = {
      // The start P = Alpha I leaves a bias falling like 1/(Alpha k |x|^2).
      {"RlsSlowPlant", kOrderTwoPlant, Method::kRls, 1000.0, 20000, 2e-3, 1e-4},
      {"RlsFastPlant", kWellConditionedPlant, Method::kRls, 1000.0, 2000, 1e-4, 1e-4},
      {"KaczmarzFastPlant", kWellConditionedPlant, Method::kKaczmarz, 0.01, 3000, 1e-6, 1e-6},
  };
  for (const ConvergenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExperimentState state = OrderTwoSetup(c.method, c.n);
    SetPlant(state, 2, c.plant);
    // Both coefficients get the same value; each method reads only the one it uses.
    state.setup.Alpha = c.coefficient;
    state.setup.Gamma = c.coefficient;
    Recorder recorder;
    IdentificationRun::Run(state, 2024u, &recorder);
    for (int i = 1; i <= 5; ++i) {
      EXPECT_NEAR(state.setup.ModelTheta[i], c.plant[i - 1], c.thetaTolerance) << "theta " << i;
    }
    // Still approaching: a tenth of the way in, the estimates were much farther off.
    const std::vector<double>& earlier = recorder.snapshots[c.n / 10].modelTheta;
    double earlierDistance = 0, finalDistance = 0;
    for (int i = 1; i <= 5; ++i) {
      earlierDistance = std::max(earlierDistance, std::fabs(earlier[i - 1] - c.plant[i - 1]));
      finalDistance =
          std::max(finalDistance, std::fabs(state.setup.ModelTheta[i] - c.plant[i - 1]));
    }
    // The final worst parameter error must be under a fifth of the earlier one.
    EXPECT_LT(finalDistance, 0.2 * earlierDistance);
    // The a-priori error falls as well.
    double earlierError = 0, lateError = 0, lateOutput = 0;
    // The 100 iterations from n / 10 onward are compared with the last 100 of the run.
    for (std::size_t i = c.n / 10; i < static_cast<std::size_t>(c.n / 10 + 100); ++i) {
      const Snapshot& s = recorder.snapshots[i];
      earlierError = std::max(earlierError, std::fabs(s.y - s.ym));
    }
    for (std::size_t i = recorder.snapshots.size() - 100; i < recorder.snapshots.size(); ++i) {
      const Snapshot& s = recorder.snapshots[i];
      lateError = std::max(lateError, std::fabs(s.y - s.ym));
      lateOutput = std::max(lateOutput, std::fabs(s.y));
    }
    EXPECT_LT(lateError, 0.2 * earlierError);
    // The late a-priori error must also be small against the output itself, by the case's ratio.
    EXPECT_LT(lateError, c.errorRatio * lateOutput);
  }
}

TEST(IdentificationRunTest, SameSeedGivesIdenticalEstimates) {
  // For every method the table lists, the same setup and seed run twice on copies must give
  // bit-identical parameters.
  for (const MethodEntry& entry : MethodTable::All()) {
    const Method method = entry.id;
    SCOPED_TRACE(entry.key);
    ExperimentState first = OrderTwoSetup(method, 500);
    first.setup.Alpha = 100;
    // Kaczmarz gets 0.1 while the others share 0.002; NoiseLevel 0.01 adds noise draws.
    first.setup.Gamma = method == Method::kKaczmarz ? 0.1 : 0.002;
    first.setup.NoiseLevel = 0.01;
    ExperimentState second = first;
    IdentificationRun::Run(first, 77u, nullptr);
    IdentificationRun::Run(second, 77u, nullptr);
    EXPECT_EQ(std::memcmp(first.setup.ModelTheta.data(), second.setup.ModelTheta.data(),
                          sizeof(double) * kModelCapacity),
              0);
  }
}

TEST(IdentificationRunTest, SecondRlsRunRestartsMatrix) {
  ExperimentState fresh = OrderTwoSetup(Method::kRls, 40);
  fresh.setup.Alpha = 1000;
  ExperimentState reused = fresh;
  // After this run the state holds a carried P and moved parameters; the next Run must reset both
  // to reproduce a fresh run with seed 6.
  IdentificationRun::Run(reused, 5u, nullptr);  // leaves its matrix behind
  IdentificationRun::Run(reused, 6u, nullptr);
  IdentificationRun::Run(fresh, 6u, nullptr);
  EXPECT_EQ(std::memcmp(fresh.setup.ModelTheta.data(), reused.setup.ModelTheta.data(),
                        sizeof(double) * kModelCapacity),
            0);
}

TEST(IdentificationRunTest, GivenInitialValuesContinueAndHeldStayFixed) {
  ExperimentState state = OrderTwoSetup(Method::kRls, 30);
  state.setup.Alpha = 1000;
  state.setup.InitialValuesGiven = true;
  for (int i = 1; i <= 5; ++i) {
    state.setup.ModelTheta[i] = 0.1;
    state.setup.AdjustFlags[i] = i == 4 ? 0 : 1;
  }
  Recorder recorder;
  IdentificationRun::Run(state, 11u, &recorder);
  // The first snapshot shows the given values untouched, so Reset kept them.
  EXPECT_EQ(recorder.snapshots[0].modelTheta, std::vector<double>(5, 0.1));
  const double afterFirst = state.setup.ModelTheta[1];
  recorder.snapshots.clear();
  IdentificationRun::Run(state, 12u, &recorder);
  // The second run starts from the parameters the first one left behind.
  EXPECT_EQ(recorder.snapshots[0].modelTheta[0], afterFirst);
  // Parameter 4 has flag 0 and stays at 0.1 through both runs.
  EXPECT_EQ(state.setup.ModelTheta[4], 0.1);
}

TEST(IdentificationRunTest, EachMethodCorrectsTheFirstIterationByItsEquation) {
  // Step input into y(k) = 0.5 u(k) + 0.25 u(k-1) + 0.75 y(k-1) without noise:
  // at k = 0, x = (1, 0, 0), y = 0.5, ym = 0, so e = 0.5. The model's
  // parameters the observer sees at k = 1, worked out by hand with GAMMA 0.3
  // and ALPHA 2 (P = 2 I, K = P x / (1 + x'P x) = (2/3, 0, 0)), lambda 0.5
  // (K = 2 / 2.5 = 0.8) and r = 2 (K = 2 / 4 = 0.5).
  struct Case {
    int method;
    double theta[3];
  };
  const Case cases[] = {
      {0, {1.0 / 3, 0, 0}},    // K e
      {1, {0.15, 0, 0}},       // GAMMA / (k + 1) e x
      {2, {0.5 / 1.3, 0, 0}},  // e x / (GAMMA + |x|^2)
      {3, {0.15, 0, 0}},       // GAMMA e x
      {4, {0.3, 0, 0}},        // GAMMA sign(e) x
      {5, {0.15, 0, 0}},       // GAMMA e sign(x)
      {6, {0.3, 0, 0}},        // GAMMA sign(e) sign(x)
      {7, {0.3, 0.3, 0.3}},    // GAMMA sign(e), whatever x
      {8, {0.4, 0, 0}},        // K e, K = P x / (lambda + x'P x)
      {9, {0.25, 0, 0}},       // K e, K = P x / (r + x'P x)
      {10, {0, 0, 0}},         // no method: no correction
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    ExperimentState state;
    const double plant[] = {0.5, 0.25, 0.75};
    SetPlant(state, 1, plant);
    SetModel(state, 2, 1);
    state.setup.InputIsStep = true;
    // Method ids are cast from their raw numbers 0 to 10; 10 lies past the estimators and makes no
    // correction.
    state.setup.EstimationMethod = static_cast<Method>(c.method);
    state.setup.Gamma = 0.3;
    state.setup.Alpha = 2.0;
    state.setup.Lambda = 0.5;
    state.setup.NoiseVariance = 2.0;
    // A count of 1 gives k = 0 and k = 1; the snapshot at k = 1 shows the parameters after the
    // single correction at k = 0.
    state.setup.ObservationCount = 1;
    Recorder recorder;
    IdentificationRun::Run(state, 5u, &recorder);
    ASSERT_EQ(recorder.snapshots.size(), 2u);
    EXPECT_EQ(recorder.snapshots[0].y, 0.5);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(recorder.snapshots[1].modelTheta[i], c.theta[i], 1e-12) << "theta_" << i + 1;
    }
  }
}

TEST(IdentificationRunTest, NoModelParametersGiveZeroModelOutput) {
  ExperimentState state = OrderTwoSetup(Method::kRls, 3);
  // Zero orders give no model parameters.
  SetModel(state, 0, 0);
  state.setup.Alpha = 10;
  state.run.ModelOutput = 9.0;
  Recorder recorder;
  IdentificationRun::Run(state, 1u, &recorder);
  ASSERT_EQ(recorder.snapshots.size(), 4u);
  // The sum over no parameters is 0 on every iteration, replacing the stale 9.
  for (const Snapshot& s : recorder.snapshots) EXPECT_EQ(s.ym, 0.0);
}

// The input 0.2 r and the noise terms are formed with a 64-bit mantissa and
// rounded to double once, when the plant output is stored. Each iteration is
// recomputed here in long double from the generator's draws and compared bit
// for bit: a double-precision formula differs in the last bits (0.2 * 3 is not
// 0.6 in double, and sqrt(0.3) is rounded before it is multiplied).
TEST(IdentificationRunTest, InputAndNoiseAreFormedInExtendedPrecision) {
  struct Case {
    const char* what;
    bool step;
    double level;
  };
  const Case cases[] = {
      {"white noise input, level 0.3", false, 0.3},
      {"white noise input, level 2e-7", false, 2e-7},
      {"step input, level 0.3", true, 0.3},
      {"step input, level 1.7", true, 1.7},
  };
  // Compares bits rather than values.
  const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExperimentState state;
    const double plant[] = {0.1, 0, 0};  // y(k) = 0.1 u(k) + noise
    SetPlant(state, 1, plant);
    SetModel(state, 1, 0);
    state.setup.InputIsStep = c.step;
    state.setup.NoiseLevel = c.level;
    state.setup.EstimationMethod = Method::kSign;
    // Gamma 0 with the sign method leaves the model untouched; only the input and the plant output
    // are checked.
    state.setup.Gamma = 0;
    state.setup.ObservationCount = 200;
    Recorder recorder;
    IdentificationRun::Run(state, 987654u, &recorder);
    // 200 observations give 201 iterations, k = 0..200.
    ASSERT_EQ(recorder.snapshots.size(), 201u);

    RandomGenerator random;
    random.Seed(987654u);
    // The square root of the level is taken in long double, not rounded to double first.
    const long double root = std::sqrt(static_cast<long double>(c.level));
    bool sawThree = false;
    for (const Snapshot& snap : recorder.snapshots) {
      long double input = 1.0L;
      if (!c.step) {
        const std::uint32_t r = random.Draw(5);
        input = 0.2L * r;
        sawThree = sawThree || r == 3;
      }
      const double u = static_cast<double>(input);
      // The draws are consumed in the run's order: the input draw, when there is one, comes before
      // the noise draw.
      const long double noise = c.step ? random.Draw(10) * static_cast<long double>(c.level) * 0.1L
                                       : root * random.Draw(5) * 0.2L;
      // The plant term is rounded to double, then the noise is added in long double and the sum is
      // rounded once.
      const double s = static_cast<double>(static_cast<long double>(plant[0]) * u);
      const double y = static_cast<double>(noise + s);
      EXPECT_TRUE(same(snap.input, u)) << "k = " << snap.k << ": " << snap.input << " vs " << u;
      EXPECT_TRUE(same(snap.y, y)) << "k = " << snap.k << ": " << snap.y << " vs " << y;
    }
    // Makes sure the draw 3, whose input differs between the two precisions, actually occurred in
    // each white-noise run.
    EXPECT_TRUE(c.step || sawThree);
  }
  // The input level 3 is the double nearest 0.6, not 0.2 * 3 in double.
  EXPECT_EQ(static_cast<double>(0.2L * 3), 0.6);
  EXPECT_NE(0.2 * 3, 0.6);
}

}  // namespace
}  // namespace talvira

/*
 * Checks how Discretise turns the plant's gain KO, time constants T1..T2n and step h into discrete
 * coefficients stored in ExperimentSetup, against values worked by hand. MakePlant builds a setup
 * the way the plant command does, and ResultLines prints ObjectTheta as that command's PO[i]
 * lines. In ObjectTheta, entries 1..n+1 hold b0..bn and entries n+2..2n+1 hold -a1..-an. The
 * failure tests first fill ObjectTheta with markers. They then check that a throwing Discretise
 * leaves it untouched, while the sums or lead it stored before the failure remain.
 */
#include "PlantDiscretisation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FloatError.h"
#include "NumberFormat.h"

namespace talvira {
namespace {

// A setup as the plant command leaves it: texts read as real numbers, the gain
// and time constants rounded to Real6, the step stored as a double.
ExperimentSetup MakePlant(int order, const std::string& gain,
                          const std::vector<std::string>& timeConstants, const std::string& step) {
  ExperimentSetup setup;
  setup.PlantOrder = order;
  // One field each for the gain, the 2·order time constants and the step, as in PlantSetup's rows.
  setup.PlantFieldCount = 2 * order + 2;
  setup.PlantGain = Real6::FromLongDouble(NumberFormat::ParseReal(gain));
  for (std::size_t i = 0; i < timeConstants.size(); ++i) {
    // PlantTimeConstants is 1-based, so text i becomes T(i+1); for order 1, {"1", "0"} gives T1 =
    // 1 and T2 = 0.
    setup.PlantTimeConstants[static_cast<int>(i) + 1] =
        Real6::FromLongDouble(NumberFormat::ParseReal(timeConstants[i]));
  }
  setup.SamplingStep = NumberFormat::ParseDouble(step);
  return setup;
}

// The result lines of the plant command.
std::vector<std::string> ResultLines(const ExperimentSetup& setup) {
  std::vector<std::string> lines;
  // Order n has n+1 numerator and n denominator coefficients, so 2n+1 lines; order 1 prints
  // PO[1]..PO[3].
  for (int i = 1; i <= 2 * setup.PlantOrder + 1; ++i) {
    lines.push_back("PO[" + std::to_string(i) +
                    "]=" + NumberFormat::ExponentPlus(setup.ObjectTheta[i]));
  }
  return lines;
}

void FillTheta(ExperimentSetup& setup) {
  for (int i = 1; i <= kPlantCapacity; ++i) {
    // Distinct markers over the whole capacity, so any overwritten entry shows up in
    // ExpectThetaUntouched.
    setup.ObjectTheta[i] = 100.0 + i;
  }
}

void ExpectThetaUntouched(const ExperimentSetup& setup) {
  for (int i = 1; i <= kPlantCapacity; ++i) {
    EXPECT_EQ(setup.ObjectTheta[i], 100.0 + i) << i;
  }
}

// Returns the kind of the FloatError thrown; if nothing is thrown, it records a test failure and
// returns Overflow.
FloatError::Kind FailureOf(ExperimentSetup& setup) {
  try {
    PlantDiscretisation::Discretise(setup);
  } catch (const FloatError& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no failure";
  return FloatError::Kind::Overflow;
}

struct WorkedExample {
  const char* name;
  int order;
  const char* gain;
  std::vector<std::string> timeConstants;
  const char* step;
  std::vector<std::string> lines;
};

class PlantWorkedExamples : public ::testing::TestWithParam<WorkedExample> {};

TEST_P(PlantWorkedExamples, ResultLines) {
  const WorkedExample& example = GetParam();
  ExperimentSetup setup =
      MakePlant(example.order, example.gain, example.timeConstants, example.step);
  PlantDiscretisation::Discretise(setup);
  EXPECT_EQ(ResultLines(setup), example.lines);
}

// Order1LeadLag traced: T1 = 2, T2 = 1, h = 1 give b0 = (2·1 + 1) / (2·2 + 1) = 0.6, b1 = (1 -
// 2·1) / 5 = -0.2 and a1 = (1 - 4) / 5 = -0.6, printed as PO[3] = 0.6.
INSTANTIATE_TEST_SUITE_P(
    Part13, PlantWorkedExamples,
    ::testing::Values(WorkedExample{"Order1Lag",
                                    1,
                                    "1",
                                    {"1", "0"},
                                    "0.1",
                                    {"PO[1]=4.7619E-02", "PO[2]=4.7619E-02", "PO[3]=9.04762E-01"}},
                      WorkedExample{"Order2",
                                    2,
                                    "2",
                                    {"1", "0.5", "0", "0"},
                                    "0.1",
                                    {"PO[1]=8.65801E-03", "PO[2]=1.7316E-02", "PO[3]=8.65801E-03",
                                     "PO[4]=1.72294E+00", "PO[5]=-7.4026E-01"}},
                      WorkedExample{"Order3",
                                    3,
                                    "1",
                                    {"1", "2", "3", "0.5", "0", "0"},
                                    "0.5",
                                    {"PO[1]=5.12821E-03", "PO[2]=8.54701E-03", "PO[3]=1.7094E-03",
                                     "PO[4]=-1.7094E-03", "PO[5]=2.22393E+00", "PO[6]=-1.63248E+00",
                                     "PO[7]=3.94872E-01"}},
                      WorkedExample{"Order1LeadLag",
                                    1,
                                    "1",
                                    {"2", "1"},
                                    "1",
                                    {"PO[1]=6E-01", "PO[2]=-2E-01", "PO[3]=6E-01"}}),
    [](const ::testing::TestParamInfo<WorkedExample>& info) { return info.param.name; });

TEST(PlantDiscretisationTest, Order1WorkValues) {
  ExperimentSetup setup = MakePlant(1, "1", {"1", "0"}, "0.1");
  setup.DenominatorLead = 42;  // order 1 does not store D0
  PlantDiscretisation::Discretise(setup);
  // DenominatorSums are the sums of products of T1..Tn and NumeratorSums those of T(n+1)..T2n; for
  // order 1 they are simply T1 and T2.
  EXPECT_EQ(setup.DenominatorSums[1], 1.0);
  EXPECT_EQ(setup.NumeratorSums[1], 0.0);
  EXPECT_EQ(setup.DenominatorLead, 42.0);
  // D0 = 2.1 (2 + h), evaluated in long double inside each expression.
  const long double h = 0.1;
  EXPECT_EQ(setup.NumeratorCoefficients[0], static_cast<double>(h / (2 + h)));
  EXPECT_EQ(setup.NumeratorCoefficients[1], static_cast<double>(h / (2 + h)));
  EXPECT_EQ(setup.DenominatorCoefficients[1], static_cast<double>((h - 2) / (2 + h)));
  EXPECT_EQ(setup.ObjectTheta[1], setup.NumeratorCoefficients[0]);
  EXPECT_EQ(setup.ObjectTheta[2], setup.NumeratorCoefficients[1]);
  EXPECT_EQ(setup.ObjectTheta[3], -setup.DenominatorCoefficients[1]);
}

TEST(PlantDiscretisationTest, Order2WorkValues) {
  ExperimentSetup setup = MakePlant(2, "2", {"1", "0.5", "0", "0"}, "0.1");
  PlantDiscretisation::Discretise(setup);
  // T1 = 1, T2 = 0.5 give 1 + 0.5 = 1.5 and 1·0.5 = 0.5; T3 = T4 = 0 give zero numerator sums.
  EXPECT_EQ(setup.DenominatorSums[1], 1.5);
  EXPECT_EQ(setup.DenominatorSums[2], 0.5);
  EXPECT_EQ(setup.NumeratorSums[1], 0.0);
  EXPECT_EQ(setup.NumeratorSums[2], 0.0);
  // D0 = 2.31, D1 = -3.98, D2 = 1.71; N = (h², 2h², h²) = (0.01, 0.02, 0.01).
  const long double h = 0.1;
  // D0 = 4·0.5 + 2·1.5·0.1 + 0.01 = 2 + 0.3 + 0.01 = 2.31.
  const long double d0 = 4 * 0.5L + 2 * 1.5L * h + h * h;
  EXPECT_EQ(setup.DenominatorLead, static_cast<double>(d0));
  EXPECT_NEAR(setup.DenominatorLead, 2.31, 1e-15);
  // D0 is read back from its stored double, so the exact comparisons below divide by the same
  // rounded value.
  const long double storedD0 = setup.DenominatorLead;
  // The gain 2 multiplies each N entry before the division by D0.
  EXPECT_EQ(setup.NumeratorCoefficients[0], static_cast<double>(2 * (h * h) / storedD0));
  EXPECT_EQ(setup.NumeratorCoefficients[1], static_cast<double>(2 * (2 * h * h) / storedD0));
  EXPECT_EQ(setup.NumeratorCoefficients[2], static_cast<double>(2 * (h * h) / storedD0));
  // D1 = 2h² - 4·σ2·2 = 0.02 - 4 and D2 = 2.31 - 2·2·1.5·0.1 = 1.71; the denominator's rounding
  // path is not rebuilt, so only closeness is checked.
  EXPECT_NEAR(setup.DenominatorCoefficients[1], -3.98 / 2.31, 1e-15);
  EXPECT_NEAR(setup.DenominatorCoefficients[2], 1.71 / 2.31, 1e-15);
}

TEST(PlantDiscretisationTest, Order3WorkValuesAreExact) {
  // Every input is a short binary fraction, so D and N are exact:
  // D = (73.125, -162.625, 119.375, -28.875), N = (0.375, 0.625, 0.125, -0.125).
  ExperimentSetup setup = MakePlant(3, "1", {"1", "2", "3", "0.5", "0", "0"}, "0.5");
  PlantDiscretisation::Discretise(setup);
  // From T1..T3 = 1, 2, 3: 1+2+3 = 6, 2+3+6 = 11, 1·2·3 = 6; the numerator sums come from T4..T6 =
  // 0.5, 0, 0.
  EXPECT_EQ(setup.DenominatorSums[1], 6.0);
  EXPECT_EQ(setup.DenominatorSums[2], 11.0);
  EXPECT_EQ(setup.DenominatorSums[3], 6.0);
  EXPECT_EQ(setup.NumeratorSums[1], 0.5);
  EXPECT_EQ(setup.NumeratorSums[2], 0.0);
  EXPECT_EQ(setup.NumeratorSums[3], 0.0);
  // 8·6 + 4·11·0.5 + 2·6·0.25 + 0.125 = 48 + 22 + 3 + 0.125 = 73.125.
  EXPECT_EQ(setup.DenominatorLead, 73.125);
  const long double d0 = 73.125L;
  const long double n[4] = {0.375L, 0.625L, 0.125L, -0.125L};
  const long double d[4] = {73.125L, -162.625L, 119.375L, -28.875L};
  for (int j = 0; j <= 3; ++j) {
    EXPECT_EQ(setup.NumeratorCoefficients[j], static_cast<double>(n[j] / d0)) << j;
    EXPECT_EQ(setup.ObjectTheta[j + 1], setup.NumeratorCoefficients[j]) << j;
  }
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(setup.DenominatorCoefficients[j], static_cast<double>(d[j] / d0)) << j;
    // With order 3, -a_j sits at entry 4 + j, after the four b's.
    EXPECT_EQ(setup.ObjectTheta[4 + j], -setup.DenominatorCoefficients[j]) << j;
  }
}

struct GainCase {
  int order;
  const char* gain;
  std::vector<std::string> timeConstants;
  const char* step;
};

// At z = 1 the discrete gain is the sum of b over 1 plus the sum of a, and each case, with its
// mixed orders, signs and scales, must reproduce KO to 1e-9.
TEST(PlantDiscretisationTest, SteadyStateGainEqualsKo) {
  const std::vector<GainCase> cases = {
      {1, "1", {"1", "0"}, "0.1"},
      {1, "-3.7", {"0.25", "1.3"}, "0.05"},
      {1, "1e5", {"12", "0"}, "2"},
      {2, "2", {"1", "0.5", "0", "0"}, "0.1"},
      {2, "0.1", {"3", "7", "0.2", "1.1"}, "0.3"},
      {2, "-12.5", {"0.01", "0.02", "5", "0"}, "0.001"},
      {3, "1", {"1", "2", "3", "0.5", "0", "0"}, "0.5"},
      {3, "4.2", {"0.7", "1.9", "3.3", "0.1", "0.2", "0.3"}, "0.25"},
      {3, "0.001", {"10", "20", "30", "1", "2", "0"}, "1.5"},
  };
  for (const GainCase& c : cases) {
    ExperimentSetup setup = MakePlant(c.order, c.gain, c.timeConstants, c.step);
    PlantDiscretisation::Discretise(setup);
    long double sumB = 0;
    long double sumA = 0;
    for (int j = 0; j <= c.order; ++j) {
      sumB += setup.NumeratorCoefficients[j];
    }
    for (int j = 1; j <= c.order; ++j) {
      sumA += setup.DenominatorCoefficients[j];
    }
    // The gain is read back from its Real6 value, the value Discretise uses, as
    // GainReadBackFromReal6 shows.
    const long double ko = setup.PlantGain.ToLongDouble();
    EXPECT_NEAR(static_cast<double>(sumB / (1 + sumA) / ko), 1.0, 1e-9)
        << "order " << c.order << " gain " << c.gain;
    // The same from ObjectTheta: sum of the b's over 1 minus the sum of the -a's.
    long double thetaB = 0;
    long double thetaA = 0;
    for (int i = 1; i <= c.order + 1; ++i) thetaB += setup.ObjectTheta[i];
    for (int i = c.order + 2; i <= 2 * c.order + 1; ++i) thetaA += setup.ObjectTheta[i];
    EXPECT_NEAR(static_cast<double>(thetaB / (1 - thetaA) / ko), 1.0, 1e-9);
  }
}

// A default setup has gain, T1 and h all zero, so b0 is 0/0, an invalid operation rather than a
// division by zero.
TEST(PlantDiscretisationTest, AllZeroOrder1IsInvalidOperation) {
  ExperimentSetup setup;
  setup.PlantOrder = 1;
  setup.PlantFieldCount = 4;
  FillTheta(setup);
  EXPECT_EQ(FailureOf(setup), FloatError::Kind::InvalidOperation);
  ExpectThetaUntouched(setup);
  // A second call checks the message text; the kind and the untouched markers were checked above.
  try {
    PlantDiscretisation::Discretise(setup);
  } catch (const FloatError& e) {
    EXPECT_STREQ(e.what(), "Invalid floating point operation");
  }
}

TEST(PlantDiscretisationTest, AllZeroOrders2And3AreInvalidOperation) {
  for (int order : {2, 3}) {
    ExperimentSetup setup;
    setup.PlantOrder = order;
    FillTheta(setup);
    // A nonzero start value proves that the 0.0 checked below was written by Discretise.
    setup.DenominatorLead = 5;
    EXPECT_EQ(FailureOf(setup), FloatError::Kind::InvalidOperation) << order;
    EXPECT_EQ(setup.DenominatorLead, 0.0);  // stored before the division failed
    ExpectThetaUntouched(setup);
  }
}

TEST(PlantDiscretisationTest, TwiceT1EqualToMinusStepIsDivisionByZero) {
  // 2·(-0.5) + 1 = 0 divides a nonzero numerator KO·(2·0 + 1) = 1, so this is a division by zero.
  ExperimentSetup setup = MakePlant(1, "1", {"-0.5", "0"}, "1");
  FillTheta(setup);
  EXPECT_EQ(FailureOf(setup), FloatError::Kind::DivisionByZero);
  ExpectThetaUntouched(setup);
  EXPECT_EQ(setup.DenominatorSums[1], -0.5);
  try {
    PlantDiscretisation::Discretise(setup);
  } catch (const FloatError& e) {
    EXPECT_STREQ(e.what(), "Floating point division by zero");
  }
}

TEST(PlantDiscretisationTest, DenominatorLeadBeyondDoubleIsOverflow) {
  // h³ = 1e600 fits the extended intermediate but not a double.
  ExperimentSetup setup = MakePlant(3, "1", {"1", "2", "3", "0.5", "0", "0"}, "1e200");
  FillTheta(setup);
  EXPECT_EQ(FailureOf(setup), FloatError::Kind::Overflow);
  ExpectThetaUntouched(setup);
  EXPECT_EQ(setup.DenominatorSums[3], 6.0);  // the sums were stored before
}

TEST(PlantDiscretisationTest, CoefficientBeyondDoubleIsOverflow) {
  // b0 = KO (2 T2 + h) / (2 T1 + h) = 1e38 * 2e38 / 1e-300.
  ExperimentSetup setup = MakePlant(1, "1e38", {"0", "1e38"}, "1e-300");
  FillTheta(setup);
  EXPECT_EQ(FailureOf(setup), FloatError::Kind::Overflow);
  ExpectThetaUntouched(setup);
}

// Lowering the order reuses T1 and T2 from the order-3 setup and rewrites only entries 1..2n+1.
TEST(PlantDiscretisationTest, EntriesAbove2nPlus1AreKept) {
  ExperimentSetup setup = MakePlant(3, "1", {"1", "2", "3", "0.5", "0", "0"}, "0.5");
  PlantDiscretisation::Discretise(setup);
  const auto before = setup.ObjectTheta;
  // Lower the order: T1 is now the lag and T2 the lead time constant.
  setup.PlantOrder = 1;
  PlantDiscretisation::Discretise(setup);
  // Order 1 writes entries 1..3, so every entry from 4 on must match the order-3 result.
  for (int i = 4; i <= kPlantCapacity; ++i) {
    EXPECT_EQ(setup.ObjectTheta[i], before[i]) << i;
  }
  // KO = 1, T1 = 1, T2 = 2, h = 0.5: b0 = 4.5 / 2.5, b1 = -3.5 / 2.5, a1 = -1.5 / 2.5.
  EXPECT_EQ(setup.ObjectTheta[1], static_cast<double>(4.5L / 2.5L));
  EXPECT_EQ(setup.ObjectTheta[2], static_cast<double>(-3.5L / 2.5L));
  EXPECT_EQ(setup.ObjectTheta[3], static_cast<double>(1.5L / 2.5L));
  // Order 2 leaves entries 6 and 7.
  setup.PlantOrder = 2;
  PlantDiscretisation::Discretise(setup);
  // Order 2 writes entries 1..5 only.
  EXPECT_EQ(setup.ObjectTheta[6], before[6]);
  EXPECT_EQ(setup.ObjectTheta[7], before[7]);
}

TEST(PlantDiscretisationTest, ZeroGainGivesZeroNumerator) {
  // With KO = 0 every b is zero while the denominator, set by the time constants alone, stays
  // nonzero.
  ExperimentSetup setup = MakePlant(2, "0", {"1", "2", "3", "4"}, "0.1");
  PlantDiscretisation::Discretise(setup);
  EXPECT_EQ(setup.ObjectTheta[1], 0.0);
  EXPECT_EQ(setup.ObjectTheta[2], 0.0);
  EXPECT_EQ(setup.ObjectTheta[3], 0.0);
  EXPECT_NE(setup.ObjectTheta[4], 0.0);
}

TEST(PlantDiscretisationTest, GainReadBackFromReal6) {
  // KO typed as 0.1 is the Real6 value 0.100000000000023: b0 carries it.
  ExperimentSetup setup = MakePlant(1, "0.1", {"0", "0"}, "1");
  PlantDiscretisation::Discretise(setup);
  EXPECT_EQ(setup.ObjectTheta[1], static_cast<double>(setup.PlantGain.ToLongDouble()));
  EXPECT_EQ(NumberFormat::General(setup.ObjectTheta[1]), "0.100000000000023");
}

}  // namespace
}  // namespace talvira

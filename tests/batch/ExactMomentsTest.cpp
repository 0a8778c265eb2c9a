// The exact sums behind the seed sweep's summary.
#include "ExactMoments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace {

using talvira::ExactMoments;

struct MomentsCase {
  const char* name;
  std::vector<double> values;
  double mean;
  double standardDeviation;
};

TEST(ExactMoments, MeanAndStandardDeviationAreRoundedOnceFromExactSums) {
  // Expected values computed with exact fractions of the doubles given, then
  // rounded to the nearest double.
  const MomentsCase cases[] = {
      {"small integers", {1, 2, 3, 4}, 2.5, 1.2909944487358056},
      {"tenths", {0.1, 0.2, 0.3}, 0.2, 0.09999999999999999},
      {"the whole range of doubles", {1e300, 1e-300, 5e-324, 1.0}, 2.5e299, 5e299},
      // Summed in double from the left, the ones vanish: 2^53 / 5 = 1801439850948198.4.
      {"ones beside 2^53",
       {9007199254740992.0, 1, 1, 1, 1},
       1801439850948199.2,
       4028141964097260.0},
      {"repeated halves", {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.25}, 0.46875, 0.08838834764831845},
  };
  for (const MomentsCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExactMoments moments;
    for (double value : c.values) EXPECT_TRUE(moments.Add(value));
    EXPECT_EQ(moments.Count(), static_cast<std::int64_t>(c.values.size()));
    EXPECT_EQ(moments.Mean(), c.mean);
    EXPECT_EQ(moments.StandardDeviation(), c.standardDeviation);
    EXPECT_EQ(moments.Minimum(), *std::min_element(c.values.begin(), c.values.end()));
    EXPECT_EQ(moments.Maximum(), *std::max_element(c.values.begin(), c.values.end()));
  }
}

TEST(ExactMoments, OrderSplitAndTextChangeNoBit) {
  // Values over many binades, then the same in reverse order, split in three
  // parts that are merged, and read back from their texts.
  std::mt19937_64 random(7);
  std::vector<double> values;
  for (int i = 0; i < 2000; ++i) {
    values.push_back(
        std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 400) - 300));
  }
  ExactMoments forward;
  for (double value : values) forward.Add(value);
  ExactMoments parts[3];
  for (std::size_t i = values.size(); i-- > 0;) parts[i % 3].Add(values[i]);
  ExactMoments merged;
  for (const ExactMoments& part : parts) {
    ExactMoments restored;
    ASSERT_EQ(restored.Restore(part.Count(), part.Minimum(), part.Maximum(), part.SumText(),
                               part.SumOfSquaresText()),
              std::nullopt);
    merged.Merge(restored);
  }
  EXPECT_EQ(merged.Count(), forward.Count());
  EXPECT_EQ(merged.SumText(), forward.SumText());
  EXPECT_EQ(merged.SumOfSquaresText(), forward.SumOfSquaresText());
  EXPECT_EQ(merged.Mean(), forward.Mean());
  EXPECT_EQ(merged.StandardDeviation(), forward.StandardDeviation());
  EXPECT_EQ(merged.Minimum(), forward.Minimum());
  EXPECT_EQ(merged.Maximum(), forward.Maximum());
}

TEST(ExactMoments, RefusesWhatItCannotSumAndReportsNoFigureWithoutValues) {
  ExactMoments moments;
  EXPECT_TRUE(std::isnan(moments.Mean()));
  for (double bad :
       {-1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(moments.Add(bad)) << bad;
  }
  EXPECT_EQ(moments.Count(), 0);
  EXPECT_TRUE(moments.Add(3));
  EXPECT_EQ(moments.Mean(), 3);
  EXPECT_TRUE(std::isnan(moments.StandardDeviation()));  // one value has no spread
  EXPECT_EQ(moments.SumText(), "cp-2");                  // 3 = 0xc / 4, in whole hexadecimal digits
  EXPECT_EQ(moments.SumOfSquaresText(), "9p0");
  EXPECT_EQ(ExactMoments().Restore(1, 3, 3, "cp-2", "9p0"), std::nullopt);
  // Other spellings of 3 too: only the text SumText writes is read back.
  for (const char* text : {"", "p", "3", "3p", "xp-1074", "3p-1075", "3p1e9", "3p0x", "3p0",
                           "0cp-2", "c0p-6", "Cp-2", "cp -2", "cp+-2", "cp-02"}) {
    const std::optional<ExactMoments::Fault> fault = ExactMoments().Restore(1, 3, 3, text, "9p0");
    ASSERT_TRUE(fault.has_value()) << text;
    EXPECT_EQ(fault->field, ExactMoments::Field::Sum) << text;
  }
}

struct RestoreCase {
  const char* name;
  std::int64_t count;
  double minimum;
  double maximum;
  const char* sum;
  const char* sumOfSquares;
  std::optional<ExactMoments::Field> fault;
};

TEST(ExactMoments, RestoreRefusesSumsThatNoValuesBetweenMinimumAndMaximumGive) {
  using Field = ExactMoments::Field;
  const double inf = std::numeric_limits<double>::infinity();
  // The values 1, 2, 3, 4: sum 10 = 0x28 / 4, sum of squares 30 = 0x1e (sums
  // are written in whole hexadecimal digits from 2^-1074 and 2^-2148). With four
  // values from 1 to 4 the sum lies in 3 * 1 + 4 = 7 .. 1 + 3 * 4 = 13 and the
  // sum of squares in 3 + 16 = 19 .. 1 + 48 = 49 and at least 10^2 / 4 = 25.
  const RestoreCase cases[] = {
      {"the values 1..4", 4, 1, 4, "28p-2", "1ep0", std::nullopt},
      {"sum at its least", 4, 1, 4, "1cp-2", "13p0", std::nullopt},
      {"sum at its most", 4, 1, 4, "34p-2", "31p0", std::nullopt},
      {"nothing counted", 0, 0, 0, "0p0", "0p0", std::nullopt},
      {"negative count", -1, 1, 4, "28p-2", "1ep0", Field::Count},
      {"sum below", 4, 1, 4, "18p-2", "1ep0", Field::Sum},
      {"sum above", 4, 1, 4, "38p-2", "1ep0", Field::Sum},
      {"squares below", 4, 1, 4, "28p-2", "12p0", Field::SumOfSquares},
      {"squares above", 4, 1, 4, "28p-2", "32p0", Field::SumOfSquares},
      {"negative variance", 4, 1, 4, "28p-2", "18p0", Field::SumOfSquares},
      {"min above max", 4, 5, 4, "28p-2", "1ep0", Field::Minimum},
      {"negative min", 4, -1, 4, "28p-2", "1ep0", Field::Minimum},
      {"infinite max", 4, 1, inf, "28p-2", "1ep0", Field::Maximum},
      {"one value, min below max", 1, 1, 4, "1p2", "1p4", Field::Sum},
      {"a sum of nothing", 0, 0, 0, "28p-2", "0p0", Field::Sum},
      {"squares of nothing", 0, 0, 0, "0p0", "1p0", Field::SumOfSquares},
  };
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExactMoments moments;
    const std::optional<ExactMoments::Fault> fault =
        moments.Restore(c.count, c.minimum, c.maximum, c.sum, c.sumOfSquares);
    ASSERT_EQ(fault.has_value(), c.fault.has_value()) << (fault ? fault->problem : "");
    if (fault) {
      EXPECT_EQ(fault->field, *c.fault) << fault->problem;
      EXPECT_EQ(moments.Count(), 0);  // unchanged
    } else {
      EXPECT_EQ(moments.Count(), c.count);
      EXPECT_EQ(moments.SumText(), c.sum);
    }
  }
}

}  // namespace

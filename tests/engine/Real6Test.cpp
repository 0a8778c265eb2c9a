/*
 * Tests the 6-byte real: its byte layout, rounding to 40 significant bits with halves going away
 * from zero, flushing to zero below 2^-128, and the Overflow and InvalidOperation failures. The
 * layout the tests pin down is an exponent byte biased so that 1.0 is 0x81, then 39 fraction bits
 * with the highest in byte 5, then the sign in the top bit of byte 5. Each case is checked through
 * both paths: building the bytes with FromLongDouble, and the direct double-to-double
 * Real6::Round. StoreOutcome turns a thrown FloatError and a returned value into one comparable
 * result, so the two paths must agree bit for bit on boundary and random doubles.
 */
#include "Real6.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "FloatError.h"

namespace talvira {
namespace {

using Bytes = std::array<std::uint8_t, 6>;

// Outcome of storing a value: the value read back, or the kind of failure.
struct StoreOutcome {
  // Set only when the store succeeded; the helpers below fill exactly one of the two fields.
  std::optional<double> value;
  // Set only when a FloatError was thrown, holding its kind.
  std::optional<FloatError::Kind> failure;
};

// The full path: the double widens to long double, becomes the 6 bytes, and is read back as a
// double.
StoreOutcome ViaBytes(double x) {
  try {
    return {Real6::FromLongDouble(x).ToDouble(), std::nullopt};
  } catch (const FloatError& e) {
    return {std::nullopt, e.kind()};
  }
}

// The shortcut path, which rounds a double to what the bytes would hold without building them.
StoreOutcome ViaRound(double x) {
  try {
    return {Real6::Round(x), std::nullopt};
  } catch (const FloatError& e) {
    return {std::nullopt, e.kind()};
  }
}

// Asserts that both paths fail alike, with the same kind, or give identical bits; hexfloat prints
// the input exactly, so a reported case can be reproduced.
void ExpectSameOutcome(double x) {
  const StoreOutcome a = ViaBytes(x);
  const StoreOutcome b = ViaRound(x);
  ASSERT_EQ(a.failure.has_value(), b.failure.has_value()) << std::hexfloat << x;
  if (a.failure) {
    ASSERT_EQ(*a.failure, *b.failure) << std::hexfloat << x;
  } else {
    // Bit-for-bit, so that the sign of zero agrees too.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*a.value), std::bit_cast<std::uint64_t>(*b.value))
        << std::hexfloat << x << " bytes " << *a.value << " round " << *b.value;
  }
}

// Gives the kind that FromLongDouble throws; when nothing is thrown the test has already failed,
// and DivisionByZero is returned only so that a value comes back, never matching what the callers
// expect.
FloatError::Kind FailureOf(long double x) {
  try {
    Real6::FromLongDouble(x);
  } catch (const FloatError& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no failure for " << static_cast<double>(x);
  return FloatError::Kind::DivisionByZero;
}

// The same as FailureOf, for Round on a double.
FloatError::Kind RoundFailureOf(double x) {
  try {
    Real6::Round(x);
  } catch (const FloatError& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no failure for " << x;
  return FloatError::Kind::DivisionByZero;
}

// All-zero bytes mean zero, and a negative zero is stored as plain zero, so the sign is lost on
// both paths.
TEST(Real6Test, DefaultIsZero) {
  Real6 zero;
  EXPECT_EQ(zero.Bytes(), (Bytes{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(zero.ToLongDouble(), 0.0L);
  EXPECT_EQ(Real6::FromLongDouble(0.0L), zero);
  EXPECT_EQ(Real6::FromLongDouble(-0.0L), zero);
  EXPECT_FALSE(std::signbit(Real6::FromLongDouble(-0.0L).ToDouble()));
  EXPECT_FALSE(std::signbit(Real6::Round(-0.0)));
}

TEST(Real6Test, ByteLayout) {
  // 1.0 has exponent byte 0x81 and no fraction bits; its negative differs only by the sign bit
  // 0x80 in byte 5.
  EXPECT_EQ(Real6::FromLongDouble(1.0L).Bytes(), (Bytes{0x81, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Real6::FromLongDouble(-1.0L).Bytes(), (Bytes{0x81, 0, 0, 0, 0, 0x80}));
  // 0.5 = 1.0 * 2^-1: exponent 128, no fraction bits.
  EXPECT_EQ(Real6::FromLongDouble(0.5L).Bytes(), (Bytes{0x80, 0, 0, 0, 0, 0}));
  // 3.0 = 1.5 * 2^1: exponent 130; fraction .1 binary = bit 38 = bit 6 of byte 5.
  EXPECT_EQ(Real6::FromLongDouble(3.0L).Bytes(), (Bytes{0x82, 0, 0, 0, 0, 0x40}));
  // The fraction bit 0x40 and the sign bit 0x80 together give 0xC0.
  EXPECT_EQ(Real6::FromLongDouble(-3.0L).Bytes(), (Bytes{0x82, 0, 0, 0, 0, 0xC0}));
  // 1 + 2^-39: lowest fraction bit, in byte 1.
  EXPECT_EQ(Real6::FromLongDouble(1.0L + std::ldexp(1.0L, -39)).Bytes(),
            (Bytes{0x81, 0x01, 0, 0, 0, 0}));
  // 10 = 1.25 * 2^3: fraction .01 binary = bit 37 = bit 5 of byte 5.
  EXPECT_EQ(Real6::FromLongDouble(10.0L).Bytes(), (Bytes{0x84, 0, 0, 0, 0, 0x20}));
}

// Each value must survive bytes out and bytes in unchanged, and storing a value a second time must
// give the same bytes.
TEST(Real6Test, BytesRoundTrip) {
  for (long double x : {1.0L, -1.0L, 0.5L, 3.0L, 0.1L, -123456.789L, 1e30L, -1e-30L}) {
    const Real6 r = Real6::FromLongDouble(x);
    EXPECT_EQ(Real6::FromBytes(r.Bytes()), r);
    EXPECT_EQ(Real6::FromBytes(r.Bytes()).ToLongDouble(), r.ToLongDouble());
    // Storing an already stored value changes nothing.
    EXPECT_EQ(Real6::FromLongDouble(r.ToLongDouble()), r);
  }
  // Exponent 0 is zero whatever the other bytes hold.
  EXPECT_EQ(Real6::FromBytes(Bytes{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}).ToLongDouble(), 0.0L);
}

TEST(Real6Test, OneTenthKeeps40Bits) {
  const long double stored = Real6::FromLongDouble(0.1L).ToLongDouble();
  // 0.1 = 0.0001100110011... binary; 40 significant bits, rounded up at bit 41.
  const long double expected = std::ldexp(static_cast<long double>(0xCCCCCCCCCDull), -43);
  // 0xCCCCCCCCCD has ten hex digits, so 40 bits with the top one set; scaled by 2^-43 it lies in
  // [2^-4, 2^-3), where 0.1 lies, and its final D is the round-up of the repeating pattern.
  EXPECT_EQ(stored, expected);
  // Seen as a double, the stored tenth is off in the 14th decimal, about 0.100000000000023.
  EXPECT_NEAR(static_cast<double>(stored), 0.100000000000023, 1e-15);
  // Round gives, as a double, the same value the bytes hold.
  EXPECT_EQ(Real6::Round(0.1), static_cast<double>(expected));
}

// At 1.0 the unit of the last kept bit is 2^-39, because 39 fraction bits are kept; a half unit is
// 2^-40.
TEST(Real6Test, HalvesRoundAwayFromZero) {
  const long double one = 1.0L;
  const long double ulp = std::ldexp(1.0L, -39);
  const long double half = std::ldexp(1.0L, -40);
  EXPECT_EQ(Real6::FromLongDouble(one + half).ToLongDouble(), one + ulp);
  EXPECT_EQ(Real6::FromLongDouble(-(one + half)).ToLongDouble(), -(one + ulp));
  // Just below the half goes down.
  EXPECT_EQ(Real6::FromLongDouble(one + half - std::ldexp(1.0L, -60)).ToLongDouble(), one);
  // An odd mantissa plus a half goes up too (not to even).
  EXPECT_EQ(Real6::FromLongDouble(one + ulp + half).ToLongDouble(), one + 2 * ulp);
  // 1 + 2^-40 fits in a double exactly, so Round sees the same exact ties as the long double path.
  EXPECT_EQ(Real6::Round(1.0 + std::ldexp(1.0, -40)), 1.0 + std::ldexp(1.0, -39));
  EXPECT_EQ(Real6::Round(-1.0 - std::ldexp(1.0, -40)), -1.0 - std::ldexp(1.0, -39));
  EXPECT_EQ(Real6::Round(1.0 + std::ldexp(1.0, -39) + std::ldexp(1.0, -40)),
            1.0 + std::ldexp(1.0, -38));
  // Carry into the exponent: all 40 bits set plus a half becomes 2.
  const double allOnes = 2.0 - std::ldexp(1.0, -39);
  // 2 - 2^-39 has all 40 significant bits set and is kept unchanged; adding a half carries into
  // the exponent and gives 2.0, exponent byte 0x82 with no fraction.
  EXPECT_EQ(Real6::Round(allOnes), allOnes);
  EXPECT_EQ(Real6::Round(allOnes + std::ldexp(1.0, -40)), 2.0);
  EXPECT_EQ(Real6::FromLongDouble(allOnes + std::ldexp(1.0L, -40)).Bytes(),
            (Bytes{0x82, 0, 0, 0, 0, 0}));
}

// 2^-128 is exponent byte 1 with no fraction, the smallest nonzero magnitude.
TEST(Real6Test, SmallestMagnitude) {
  const long double smallest = std::ldexp(1.0L, -128);
  EXPECT_EQ(Real6::FromLongDouble(smallest).Bytes(), (Bytes{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Real6::FromLongDouble(smallest).ToLongDouble(), smallest);
  EXPECT_EQ(Real6::FromLongDouble(-smallest).ToLongDouble(), -smallest);
  EXPECT_EQ(Real6::Round(static_cast<double>(smallest)), static_cast<double>(smallest));
  // Below 2^-128 after rounding: zero.
  const long double below = smallest * (1.0L - std::ldexp(1.0L, -40));
  // 2^-128 × (1 - 2^-40) has 40 significant ones at exponent -129, which would need exponent byte
  // 0, so it stores as zero on both paths and for both signs.
  EXPECT_EQ(Real6::FromLongDouble(below), Real6());
  EXPECT_EQ(Real6::Round(static_cast<double>(below)), 0.0);
  EXPECT_EQ(Real6::Round(-static_cast<double>(below)), 0.0);
  EXPECT_EQ(Real6::FromLongDouble(smallest / 2), Real6());
  // Doubles far below the range, subnormals included, become zero without a failure.
  EXPECT_EQ(Real6::Round(1e-300), 0.0);
  EXPECT_EQ(Real6::Round(std::numeric_limits<double>::denorm_min()), 0.0);
  // Half a unit below 2^-128 rounds up to 2^-128 and is kept.
  const long double tie = smallest * (1.0L - std::ldexp(1.0L, -41));
  // 2^-128 × (1 - 2^-41) has 41 significant ones; the 41st is exactly a half of the last kept bit,
  // so it rounds up, carries, and lands on 2^-128.
  EXPECT_EQ(Real6::FromLongDouble(tie).ToLongDouble(), smallest);
  EXPECT_EQ(Real6::Round(static_cast<double>(tie)), static_cast<double>(smallest));
}

// (2 - 2^-39) × 2^126 is the largest magnitude: exponent byte 0xFF and every fraction bit set,
// with byte 5 at 0x7F while the sign bit is clear.
TEST(Real6Test, LargestMagnitudeAndOverflow) {
  const long double largest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
  EXPECT_EQ(Real6::FromLongDouble(largest).Bytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
  EXPECT_EQ(Real6::FromLongDouble(-largest).Bytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Real6::FromLongDouble(largest).ToLongDouble(), largest);
  EXPECT_EQ(Real6::Round(static_cast<double>(largest)), static_cast<double>(largest));
  // Just under the half above it stays; the half itself rounds to 2^127.
  const long double halfUp = largest + std::ldexp(1.0L, 86);
  // At exponent 126 a unit of the last bit is 2^87, so halfUp = largest + 2^86 is an exact half
  // and rounds away to 2^127, which overflows; 2^70 less stays below the half and rounds back to
  // largest.
  EXPECT_EQ(Real6::FromLongDouble(halfUp - std::ldexp(1.0L, 70)).ToLongDouble(), largest);
  EXPECT_EQ(FailureOf(halfUp), FloatError::Kind::Overflow);
  EXPECT_EQ(RoundFailureOf(static_cast<double>(halfUp)), FloatError::Kind::Overflow);
  // Every magnitude from 2^127 up fails with Overflow, infinities included; -1e39 lies past 2^127
  // (about 1.7e38). A NaN fails with InvalidOperation instead.
  EXPECT_EQ(FailureOf(std::ldexp(1.0L, 127)), FloatError::Kind::Overflow);
  EXPECT_EQ(FailureOf(-std::ldexp(1.0L, 127)), FloatError::Kind::Overflow);
  EXPECT_EQ(FailureOf(1e300L), FloatError::Kind::Overflow);
  EXPECT_EQ(FailureOf(1e4000L), FloatError::Kind::Overflow);
  EXPECT_EQ(RoundFailureOf(1e300), FloatError::Kind::Overflow);
  EXPECT_EQ(RoundFailureOf(-1e39), FloatError::Kind::Overflow);
  EXPECT_EQ(FailureOf(std::numeric_limits<long double>::infinity()), FloatError::Kind::Overflow);
  EXPECT_EQ(RoundFailureOf(-std::numeric_limits<double>::infinity()), FloatError::Kind::Overflow);
  EXPECT_EQ(FailureOf(std::numeric_limits<long double>::quiet_NaN()),
            FloatError::Kind::InvalidOperation);
  EXPECT_EQ(RoundFailureOf(std::numeric_limits<double>::quiet_NaN()),
            FloatError::Kind::InvalidOperation);
  // The Overflow message is the text that the experiment-file errors quote for a gain beyond this
  // type.
  EXPECT_STREQ(FloatError(FloatError::Kind::Overflow).what(), "Floating point overflow");
}

TEST(Real6Test, LongDoubleTiesBeyondDoublePrecision) {
  // A long double a hair above the half rounds up; the hair is lost in a double.
  const long double x = 1.0L + std::ldexp(1.0L, -40) + std::ldexp(1.0L, -63);
  // The 2^-63 beyond the half is below a double's 52 fraction bits at 1.0, so only the long double
  // path sees it and rounds up; just below the half it rounds down.
  EXPECT_EQ(Real6::FromLongDouble(x).ToLongDouble(), 1.0L + std::ldexp(1.0L, -39));
  const long double y = 1.0L + std::ldexp(1.0L, -40) - std::ldexp(1.0L, -63);
  EXPECT_EQ(Real6::FromLongDouble(y).ToLongDouble(), 1.0L);
  // Long double subnormals are zero.
  EXPECT_EQ(Real6::FromLongDouble(std::numeric_limits<long double>::denorm_min()), Real6());
}

// The decimal values sit near the range ends: 2^-128 is about 2.94e-39, between 2.9e-39 and 3e-39,
// and 2^127 is about 1.7014118e38.
TEST(Real6Test, RoundAgreesWithBytesAtBoundaries) {
  std::vector<double> values = {
      0.0,
      -0.0,
      1.0,
      -1.0,
      0.1,
      -0.1,
      3.0,
      1e-38,
      3e-39,
      2.9e-39,
      1.7e38,
      1.70141183e38,
      -1.7014118346e38,
      1e-300,
      1e300,
  };
  // Powers of two around the smallest and the largest magnitude and around 1, where the exponent
  // changes and rounding can carry into it.
  for (int e : {-130, -129, -128, -127, -1, 0, 1, 125, 126, 127, 128}) {
    const double p = std::ldexp(1.0, e);
    for (double m : {1.0, -1.0}) {
      // Raw bit offsets from -0x2001 to 0x2001 in steps of 0x7FF walk across neighbouring doubles
      // on both sides of p; the negative offsets cross below the power of two.
      for (std::int64_t delta = -0x2001; delta <= 0x2001; delta += 0x7FF) {
        const auto bits = static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(p));
        values.push_back(m * std::bit_cast<double>(static_cast<std::uint64_t>(bits + delta)));
      }
      // A double has 52 fraction bits and the stored value keeps 39, so its low 13 bits are
      // dropped: 0x1000 is an exact half, 0x0FFF and 0x1001 fall just either side, and 0x1FFF is
      // the most that can be dropped. The second pattern starts from the largest double below p,
      // whose kept bits are all ones, so a half there carries into the exponent.
      for (std::int64_t low : {0x0FFF, 0x1000, 0x1001, 0x1FFF}) {
        const auto bits = std::bit_cast<std::uint64_t>(p);
        values.push_back(m * std::bit_cast<double>(bits | static_cast<std::uint64_t>(low)));
        values.push_back(m * std::bit_cast<double>(((bits - 1) & ~std::uint64_t{0x1FFF}) |
                                                   static_cast<std::uint64_t>(low)));
      }
    }
  }
  // The double extremes: a huge overflow, normals and subnormals below the range, both infinities
  // and a NaN.
  values.push_back(std::numeric_limits<double>::max());
  values.push_back(std::numeric_limits<double>::min());
  values.push_back(std::numeric_limits<double>::denorm_min());
  values.push_back(std::numeric_limits<double>::infinity());
  values.push_back(-std::numeric_limits<double>::infinity());
  values.push_back(std::numeric_limits<double>::quiet_NaN());
  for (double x : values) {
    ExpectSameOutcome(x);
  }
}

TEST(Real6Test, RoundAgreesWithBytesOnRandomDoubles) {
  std::mt19937_64 random(20240607);
  // Biased exponents 1023±140 give magnitudes 2^-140 to 2^140, covering the stored range 2^-128 to
  // 2^127 with a margin on both sides.
  std::uniform_int_distribution<int> exponent(1023 - 140, 1023 + 140);
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t bits = random();
    // Even iterations keep the random sign and fraction but take their exponent from the
    // distribution above; odd ones keep the raw 64 bits, so they may be infinities, NaNs or far
    // out of range.
    if (i % 2 == 0) {
      // Mostly inside the Real6 range, with both signs.
      bits = (bits & 0x800FFFFFFFFFFFFFull) | (static_cast<std::uint64_t>(exponent(random)) << 52);
    }
    // i % 8 == 1 only selects odd iterations, so these ties come with raw exponents; random() % 3
    // picks 0x0FFF, 0x1000 or 0x1001 as the dropped bits.
    if (i % 8 == 1) {
      // Exact ties and near-ties in the dropped bits.
      bits = (bits & ~std::uint64_t{0x1FFF}) | (0x1000 + (random() % 3) - 1);
    }
    ExpectSameOutcome(std::bit_cast<double>(bits));
  }
}

}  // namespace
}  // namespace talvira

/*
 * Pins NumberFormat's text conversions. ParseInteger reads decimal or $-prefixed hexadecimal into
 * a 32-bit int. ParseReal reads a real into long double with a chosen decimal separator, and
 * ParseDouble reads into double. General, ExponentPlus and ExponentMinus format values as text.
 * Malformed text throws a ProgramError whose message quotes the text, while overflow throws
 * FloatError. The formatting tests use exactly representable ties and neighbouring doubles to fix
 * halves-away-from-zero rounding at 15 and 6 significant digits.
 */
#include "NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "FloatError.h"
#include "Real6.h"

namespace talvira {
namespace {

// Turns the three outcomes into comparable text: a FloatError gives "float error", another
// ProgramError gives its message, and a clean parse gives "no error".
std::string IntegerError(const std::string& text) {
  try {
    NumberFormat::ParseInteger(text);
  } catch (const FloatError&) {
    return "float error";
  } catch (const ProgramError& e) {
    return e.what();
  }
  return "no error";
}

// Like IntegerError, but the FloatError's own message is kept after the prefix, so overflow can be
// told apart by kind and by text.
std::string RealError(const std::string& text, char separator = '.') {
  try {
    NumberFormat::ParseReal(text, separator);
  } catch (const FloatError& e) {
    return std::string("float error: ") + e.what();
  } catch (const ProgramError& e) {
    return e.what();
  }
  return "no error";
}

// ---------------------------------------------------------------------------
// ParseInteger

TEST(NumberFormatTest, ParseIntegerDecimal) {
  // Leading spaces, an explicit sign, leading zeros and -0 are all accepted. The range is exactly
  // that of int32, both ends included.
  EXPECT_EQ(NumberFormat::ParseInteger("12"), 12);
  EXPECT_EQ(NumberFormat::ParseInteger("0"), 0);
  EXPECT_EQ(NumberFormat::ParseInteger("007"), 7);
  EXPECT_EQ(NumberFormat::ParseInteger("   3"), 3);
  EXPECT_EQ(NumberFormat::ParseInteger("  -7"), -7);
  EXPECT_EQ(NumberFormat::ParseInteger("+5"), 5);
  EXPECT_EQ(NumberFormat::ParseInteger("-0"), 0);
  EXPECT_EQ(NumberFormat::ParseInteger("2147483647"), 2147483647);
  EXPECT_EQ(NumberFormat::ParseInteger("-2147483648"), std::numeric_limits<std::int32_t>::min());
}

TEST(NumberFormatTest, ParseIntegerHexadecimal) {
  // Hex digits are case-insensitive, and a sign may come before the '$'. Up to 32 bits are read as
  // a two's complement pattern, so values above $7FFFFFFF come out negative.
  EXPECT_EQ(NumberFormat::ParseInteger("$FF"), 255);
  EXPECT_EQ(NumberFormat::ParseInteger("$ff"), 255);
  EXPECT_EQ(NumberFormat::ParseInteger("  $1a"), 26);
  EXPECT_EQ(NumberFormat::ParseInteger("-$10"), -16);
  EXPECT_EQ(NumberFormat::ParseInteger("+$10"), 16);
  EXPECT_EQ(NumberFormat::ParseInteger("$7FFFFFFF"), 2147483647);
  // 32-bit two's complement patterns.
  EXPECT_EQ(NumberFormat::ParseInteger("$FFFFFFFF"), -1);
  EXPECT_EQ(NumberFormat::ParseInteger("$80000000"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(NumberFormat::ParseInteger("$000000003"), 3);  // leading zeros do not count
}

TEST(NumberFormatTest, ParseIntegerRejects) {
  // Refused are: trailing or inner spaces, tabs and newlines, decimal points and exponents, the 0x
  // prefix, doubled or misplaced signs, decimals outside int32, hex longer than 32 bits, and
  // non-ASCII characters.
  for (const char* text : {"",           " ",   "-",          "+",           "$",
                           "-$",         "2.5", "1.0",        "12 ",         " 12 ",
                           "1e3",        "abc", "0x10",       "- 5",         "--5",
                           "+-5",        "5-",  "2147483648", "-2147483649", "99999999999999999999",
                           "$100000000", "$G",  "$ 1",        "$-1",         "1$",
                           "\t5",        "3\n", "١"}) {
    // The message quotes the text exactly as given, spaces and control characters included.
    EXPECT_EQ(IntegerError(text), "'" + std::string(text) + "' is not a valid integer value")
        << text;
  }
  EXPECT_EQ(IntegerError("2.5"), "'2.5' is not a valid integer value");
  EXPECT_EQ(IntegerError(""), "'' is not a valid integer value");
}

// ---------------------------------------------------------------------------
// ParseReal and ParseDouble

TEST(NumberFormatTest, ParseRealForms) {
  // Unlike ParseInteger, surrounding spaces are allowed. Either the integer or the fraction part
  // may be missing, and the exponent takes a sign and leading zeros. -0 keeps its sign bit, and a
  // zero mantissa gives 0 whatever its exponent. 1e4000 is still finite in long double here.
  EXPECT_EQ(NumberFormat::ParseReal("0.1"), 0.1L);
  EXPECT_EQ(NumberFormat::ParseReal("12.5"), 12.5L);
  EXPECT_EQ(NumberFormat::ParseReal("  12.5  "), 12.5L);
  EXPECT_EQ(NumberFormat::ParseReal("-3"), -3.0L);
  EXPECT_EQ(NumberFormat::ParseReal("+3"), 3.0L);
  EXPECT_EQ(NumberFormat::ParseReal(".5"), 0.5L);
  EXPECT_EQ(NumberFormat::ParseReal("5."), 5.0L);
  EXPECT_EQ(NumberFormat::ParseReal("-.5e1"), -5.0L);
  EXPECT_EQ(NumberFormat::ParseReal("1e3"), 1000.0L);
  EXPECT_EQ(NumberFormat::ParseReal("1E+3"), 1000.0L);
  EXPECT_EQ(NumberFormat::ParseReal("1e-3"), 1e-3L);
  EXPECT_EQ(NumberFormat::ParseReal("1.e2"), 100.0L);
  EXPECT_EQ(NumberFormat::ParseReal("0000.0001"), 1e-4L);
  EXPECT_EQ(NumberFormat::ParseReal("100"), 100.0L);
  EXPECT_EQ(NumberFormat::ParseReal("0.000123456789"), 0.000123456789L);
  EXPECT_EQ(NumberFormat::ParseReal("123456789012345678901234567890"),
            123456789012345678901234567890.0L);
  EXPECT_EQ(NumberFormat::ParseReal("1e0004"), 1e4L);
  EXPECT_EQ(NumberFormat::ParseReal("0"), 0.0L);
  EXPECT_TRUE(std::signbit(NumberFormat::ParseReal("-0")));
  EXPECT_EQ(NumberFormat::ParseReal("0e99999999999999999999"), 0.0L);
  EXPECT_EQ(NumberFormat::ParseReal("1e4000"), 1e4000L);
  // Underflow passes silently.
  EXPECT_EQ(NumberFormat::ParseReal("1e-6000"), 0.0L);
  // An exponent too long for any integer type still underflows quietly to 0 rather than being
  // refused.
  EXPECT_EQ(NumberFormat::ParseReal("1e-99999999999999999999"), 0.0L);
}

TEST(NumberFormatTest, ParseRealSeparator) {
  // The chosen separator replaces '.', and the other character is then refused as malformed.
  EXPECT_EQ(NumberFormat::ParseReal("0,5", ','), 0.5L);
  EXPECT_EQ(NumberFormat::ParseReal(" -1,25E1 ", ','), -12.5L);
  EXPECT_EQ(RealError("0.5", ','), "'0.5' is not a valid floating point value");
  EXPECT_EQ(RealError("0,5"), "'0,5' is not a valid floating point value");
}

TEST(NumberFormatTest, ParseRealRejects) {
  // Each of these lacks digits, has an incomplete exponent, a space, tab or second point inside,
  // or uses a form the parser does not read, such as inf, nan, 0x or $.
  for (const char* text :
       {"",      " ",     ".",   "-",   "+.",  "e5",  ".e5", "1e",    "1e+",  "1e-",
        "1..2",  "1.2.3", "1 2", "x",   "1x",  "--1", "+-1", "1e5.5", "1 e5", "1e 5",
        "1e5 x", "0x10",  "$10", "inf", "nan", "1,5", "\t1", "1\t"}) {
    EXPECT_EQ(RealError(text), "'" + std::string(text) + "' is not a valid floating point value")
        << text;
  }
}

TEST(NumberFormatTest, ParseRealOverflow) {
  // These exponents go past long double's range. 1.2e4932 is just above its largest value of about
  // 1.19e4932.
  EXPECT_EQ(RealError("1e5000"), "float error: Floating point overflow");
  EXPECT_EQ(RealError("-1e99999999999999999999"), "float error: Floating point overflow");
  EXPECT_EQ(RealError("1.2e4932"), "float error: Floating point overflow");
}

TEST(NumberFormatTest, ParseDoubleStores) {
  // ParseDouble has double's range: 1e308 fits, 1e-400 underflows to 0, and 1e309 throws
  // FloatError of Kind::Overflow.
  EXPECT_EQ(NumberFormat::ParseDouble("0.1"), 0.1);
  EXPECT_EQ(NumberFormat::ParseDouble("-2,5", ','), -2.5);
  EXPECT_EQ(NumberFormat::ParseDouble("1e308"), 1e308);
  EXPECT_EQ(NumberFormat::ParseDouble("1e-400"), 0.0);
  try {
    NumberFormat::ParseDouble("1e309");
    ADD_FAILURE() << "no overflow";
  } catch (const FloatError& e) {
    EXPECT_EQ(e.kind(), FloatError::Kind::Overflow);
  }
  EXPECT_THROW(NumberFormat::ParseDouble("abc"), ProgramError);
}

// ---------------------------------------------------------------------------
// General

TEST(NumberFormatTest, GeneralExamples) {
  EXPECT_EQ(NumberFormat::General(0.0001L), "0.0001");
  EXPECT_EQ(NumberFormat::General(12.5L), "12.5");
  // 0.1 stored as a Real6 carries that format's error, which shows within 15 digits. A plain
  // double 0.1 prints as "0.1" because 15 digits hide its error.
  EXPECT_EQ(NumberFormat::General(Real6::FromLongDouble(0.1L).ToLongDouble()), "0.100000000000023");
  // The Real6 value read back into a double, as the dialogs show it.
  EXPECT_EQ(NumberFormat::General(Real6::Round(0.1)), "0.100000000000023");
  EXPECT_EQ(NumberFormat::General(0.1), "0.1");
  // Exponents are written without a '+' sign or padding.
  EXPECT_EQ(NumberFormat::General(1e-5), "1E-5");
  EXPECT_EQ(NumberFormat::General(1.5e20), "1.5E20");
  EXPECT_EQ(NumberFormat::General(1e-6), "1E-6");
}

TEST(NumberFormatTest, GeneralNotationLimits) {
  // Fixed notation covers magnitudes from 1e-4 up to just below 1e15; outside that range, E
  // notation is used. Negative zero prints as "0". At most 15 significant digits are kept and
  // trailing zeros are dropped.
  EXPECT_EQ(NumberFormat::General(0.0L), "0");
  EXPECT_EQ(NumberFormat::General(-0.0L), "0");
  EXPECT_EQ(NumberFormat::General(1.0L), "1");
  EXPECT_EQ(NumberFormat::General(-12.5L), "-12.5");
  EXPECT_EQ(NumberFormat::General(100.0L), "100");
  EXPECT_EQ(NumberFormat::General(0.00012345L), "0.00012345");
  EXPECT_EQ(NumberFormat::General(-0.0001L), "-0.0001");
  EXPECT_EQ(NumberFormat::General(0.00009L), "9E-5");
  EXPECT_EQ(NumberFormat::General(-0.000012L), "-1.2E-5");
  // Decided on the rounded value: 0.0000999999999999999995 rounds to 0.0001.
  EXPECT_EQ(NumberFormat::General(0.0000999999999999999995L), "0.0001");
  EXPECT_EQ(NumberFormat::General(999999999999999.0L), "999999999999999");
  EXPECT_EQ(NumberFormat::General(1e15L), "1E15");
  // 9999999999999999 rounds at 15 digits to 10^16, so it is written as 1E16.
  EXPECT_EQ(NumberFormat::General(9999999999999999.0L), "1E16");
  EXPECT_EQ(NumberFormat::General(123456789012345678.0L), "1.23456789012346E17");
  EXPECT_EQ(NumberFormat::General(1e100), "1E100");
  EXPECT_EQ(NumberFormat::General(-2.5e-300), "-2.5E-300");
  EXPECT_EQ(NumberFormat::General(std::numeric_limits<double>::max()), "1.79769313486232E308");
  // 1/3 and 2/3 show the cut at 15 digits, with the last digit rounded: ...333 and ...667.
  EXPECT_EQ(NumberFormat::General(1.0L / 3), "0.333333333333333");
  EXPECT_EQ(NumberFormat::General(2.0L / 3), "0.666666666666667");
  EXPECT_EQ(NumberFormat::General(1.0 / 3), "0.333333333333333");
  EXPECT_EQ(NumberFormat::General(123.456L), "123.456");
  EXPECT_EQ(NumberFormat::General(1000000.0L), "1000000");
}

TEST(NumberFormatTest, GeneralRoundsHalvesAwayFromZero) {
  // 16 significant digits ending in 5, exactly representable: ties at 15 digits.
  EXPECT_EQ(NumberFormat::General(123456789012344.5L), "123456789012345");
  EXPECT_EQ(NumberFormat::General(-123456789012344.5L), "-123456789012345");
  // 1 + 2^-50 = 1.00000000000000088817841970012523...: the 16th digit is 0.
  EXPECT_EQ(NumberFormat::General(1.0L + std::ldexp(1.0L, -50)), "1");
  // 1 + 2^-46 = 1.0000000000000142108547152020037...: 15 digits keep the 1.
  EXPECT_EQ(NumberFormat::General(1.0L + std::ldexp(1.0L, -46)), "1.00000000000001");
  // A tie that carries into a new leading digit.
  EXPECT_EQ(NumberFormat::General(999999999999999.5L), "1E15");
}

// Only the point in a mantissa is replaced, so integers print the same under either separator.
TEST(NumberFormatTest, GeneralSeparator) {
  EXPECT_EQ(NumberFormat::General(12.5L, ','), "12,5");
  EXPECT_EQ(NumberFormat::General(0.0001L, ','), "0,0001");
  EXPECT_EQ(NumberFormat::General(1.5e20L, ','), "1,5E20");
  EXPECT_EQ(NumberFormat::General(100.0L, ','), "100");
}

// ---------------------------------------------------------------------------
// "#.#####E+00" and "#.#####E-00"

TEST(NumberFormatTest, ExponentPlusExamples) {
  // At most six significant digits are kept and trailing zeros dropped. The exponent always has a
  // sign and at least two digits. -0.74025974026 rounds to 7.40260, which loses its zero and
  // prints as 7.4026.
  EXPECT_EQ(NumberFormat::ExponentPlus(0.047619047619L), "4.7619E-02");
  EXPECT_EQ(NumberFormat::ExponentPlus(1.72294372294L), "1.72294E+00");
  EXPECT_EQ(NumberFormat::ExponentPlus(-0.74025974026L), "-7.4026E-01");
  EXPECT_EQ(NumberFormat::ExponentPlus(0.6L), "6E-01");
  EXPECT_EQ(NumberFormat::ExponentPlus(0.0L), "0E+00");
  EXPECT_EQ(NumberFormat::ExponentPlus(-0.0L), "0E+00");
  EXPECT_EQ(NumberFormat::ExponentPlus(1.0L), "1E+00");
  EXPECT_EQ(NumberFormat::ExponentPlus(1.5e20L), "1.5E+20");
  EXPECT_EQ(NumberFormat::ExponentPlus(1e100L), "1E+100");
  EXPECT_EQ(NumberFormat::ExponentPlus(-2.5e-300L), "-2.5E-300");
  // With a single digit there is no separator, so ',' changes nothing.
  EXPECT_EQ(NumberFormat::ExponentPlus(0.6L, ','), "6E-01");
  EXPECT_EQ(NumberFormat::ExponentPlus(0.047619047619L, ','), "4,7619E-02");
}

TEST(NumberFormatTest, ExponentMinusExamples) {
  // Same mantissa rules as ExponentPlus, but positive exponents have no sign: 1.5 gives E00, while
  // negatives keep their '-'.
  EXPECT_EQ(NumberFormat::ExponentMinus(1.5L), "1.5E00");
  EXPECT_EQ(NumberFormat::ExponentMinus(0.05L), "5E-02");
  EXPECT_EQ(NumberFormat::ExponentMinus(12.3456789L), "1.23457E01");
  EXPECT_EQ(NumberFormat::ExponentMinus(-0.000123456789L), "-1.23457E-04");
  EXPECT_EQ(NumberFormat::ExponentMinus(1000.0L), "1E03");
  EXPECT_EQ(NumberFormat::ExponentMinus(0.0L), "0E00");
  EXPECT_EQ(NumberFormat::ExponentMinus(-0.0L), "0E00");
  EXPECT_EQ(NumberFormat::ExponentMinus(1e100L), "1E100");
  EXPECT_EQ(NumberFormat::ExponentMinus(1.5L, ','), "1,5E00");
  EXPECT_EQ(NumberFormat::ExponentMinus(-0.000123456789L, ','), "-1,23457E-04");
}

TEST(NumberFormatTest, SixDigitTiesRoundAwayFromZero) {
  // Exact integers with a 5 in the seventh digit. Halves to even would give
  // 1.23456 for the first.
  EXPECT_EQ(NumberFormat::ExponentMinus(1234565.0L), "1.23457E06");
  EXPECT_EQ(NumberFormat::ExponentPlus(1234565.0L), "1.23457E+06");
  EXPECT_EQ(NumberFormat::ExponentMinus(-1234565.0L), "-1.23457E06");
  EXPECT_EQ(NumberFormat::ExponentMinus(1234575.0L), "1.23458E06");
  EXPECT_EQ(NumberFormat::ExponentMinus(1000005.0L), "1.00001E06");
  // 65/64 = 1.015625 exactly: halves to even would give 1.01562.
  EXPECT_EQ(NumberFormat::ExponentPlus(1.015625L), "1.01563E+00");
  EXPECT_EQ(NumberFormat::ExponentPlus(-1.015625), "-1.01563E+00");
  // Near-halves that are not exact: the stored double decides.
  //   1.000005 -> 1.0000050000000000327560...  (above the half: up)
  //   1.000025 -> 1.0000249999999999417354...  (below the half: down)
  //   2.000005 -> 2.0000049999999998107114...  (below the half: down)
  EXPECT_EQ(NumberFormat::ExponentPlus(1.000005), "1.00001E+00");
  EXPECT_EQ(NumberFormat::ExponentPlus(1.000025), "1.00002E+00");
  EXPECT_EQ(NumberFormat::ExponentPlus(2.000005), "2E+00");
  EXPECT_EQ(NumberFormat::ExponentPlus(-2.000005), "-2E+00");
  // Carry into a new leading digit.
  EXPECT_EQ(NumberFormat::ExponentPlus(9999995.0L), "1E+07");
  // 9.999995e-5 -> 0.0000999999500000000001294...: up, and into E-04.
  EXPECT_EQ(NumberFormat::ExponentMinus(-9.999995e-5), "-1E-04");
  // 9999994 is below the tie at 9999995, so it stays at six digits with no carry.
  EXPECT_EQ(NumberFormat::ExponentPlus(9999994.0L), "9.99999E+06");
  // Just below a tie in a long double stays down; just above goes up.
  EXPECT_EQ(NumberFormat::ExponentPlus(std::nextafter(1.015625L, 0.0L)), "1.01562E+00");
  EXPECT_EQ(NumberFormat::ExponentPlus(std::nextafter(1.015625L, 2.0L)), "1.01563E+00");
}

TEST(NumberFormatTest, PlantCoefficientLines) {
  // An order-1 plant with D0 = 2.1.
  EXPECT_EQ(NumberFormat::ExponentPlus(0.1 / 2.1), "4.7619E-02");
  // 1.9 / 2.1 = 0.9047619..., and its seventh digit 1 leaves 9.04762.
  EXPECT_EQ(NumberFormat::ExponentPlus(1.9 / 2.1), "9.04762E-01");
}

}  // namespace
}  // namespace talvira

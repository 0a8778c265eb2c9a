#include "NumberFormat.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

#include "CheckedMath.h"
#include "FloatError.h"

namespace talvira {

namespace {

// ---------------------------------------------------------------------------
// Decimal rounding
//
// A finite non-zero value rounded to a number of significant digits with halves
// away from zero, as digits d1 d2 ... dk (k >= 1, d1 != 0, trailing zeros
// dropped) and the decimal exponent of d1: |value| ~ d1.d2...dk * 10^exponent.
//
// Exactness. A tie at N significant digits is a value whose exact decimal
// expansion has N+1 significant digits, the last a 5. So:
//  - when |value| is exactly D * 10^j with an integer D below 10^17 (ShortDecimal,
//    decided in integer arithmetic from the binary mantissa), the digits of D are
//    the exact expansion and are rounded here, halves away from zero;
//  - otherwise the exact expansion has at least 18 significant digits, so the
//    value is no tie at N <= 16 digits, and the correctly rounded (to nearest)
//    conversion of std::to_chars is the answer whatever its own tie rule.
//    std::to_chars with a precision is exact, like printf of glibc, and unlike
//    printf it does not depend on the C locale (Qt sets it from the user's).
// The usual shortcut, a long print such as "%.40Le" whose digit string is then
// rounded, is not used: it decides a tie wrongly when a value that is no tie
// lies within half a unit of the 41st digit of one, and no short argument
// bounds how close a 64-bit mantissa can come to a decimal tie over the whole
// long double exponent range. Deciding ties from the binary value needs none.
// ---------------------------------------------------------------------------

struct Decimal {
  bool negative = false;
  std::string digits;  // empty for zero
  int exponent = 0;
};

constexpr std::uint64_t kShortLimit = 100000000000000000ull;  // 10^17

// |magnitude| (positive, finite) == coefficient * 10^exponent10 exactly with
// coefficient < 10^17?
bool ShortDecimal(long double magnitude, std::uint64_t& coefficient, int& exponent10) {
  int binaryExponent = 0;
  const long double fraction = std::frexp(magnitude, &binaryExponent);
  // The 64-bit mantissa as an integer: exact.
  std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  int shift = binaryExponent - 64;  // magnitude = mantissa * 2^shift
  const int zeros = std::countr_zero(mantissa);
  mantissa >>= zeros;
  shift += zeros;
  if (shift >= 0) {
    // An integer: take out the factors 10 = 2 * 5 that it holds.
    int tens = 0;
    while (tens < shift && mantissa % 5 == 0) {
      mantissa /= 5;
      ++tens;
    }
    const int twos = shift - tens;
    if (twos >= 57 || mantissa > ((kShortLimit - 1) >> twos)) {
      return false;
    }
    coefficient = mantissa << twos;
    exponent10 = tens;
    return true;
  }
  // mantissa / 2^s = mantissa * 5^s / 10^s; mantissa * 5^s is odd, so it has
  // no trailing decimal zeros.
  const int s = -shift;
  for (int i = 0; i < s; ++i) {
    if (mantissa > (kShortLimit - 1) / 5) {
      return false;
    }
    mantissa *= 5;
  }
  coefficient = mantissa;
  exponent10 = -s;
  return true;
}

void DropTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
}

Decimal RoundDecimal(long double value, int significant) {
  Decimal result;
  if (value == 0) {
    return result;
  }
  result.negative = std::signbit(value);
  const long double magnitude = std::fabs(value);
  std::uint64_t coefficient = 0;
  int exponent10 = 0;
  if (ShortDecimal(magnitude, coefficient, exponent10)) {
    std::string all = std::to_string(coefficient);
    result.exponent = static_cast<int>(all.size()) - 1 + exponent10;
    if (static_cast<int>(all.size()) > significant) {
      const bool up = all[significant] >= '5';  // exact remainder of a half or more
      all.resize(significant);
      if (up) {
        int i = significant - 1;
        while (i >= 0 && all[i] == '9') {
          all[i] = '0';
          --i;
        }
        if (i < 0) {
          all.insert(all.begin(), '1');
          all.pop_back();
          ++result.exponent;
        } else {
          ++all[i];
        }
      }
    }
    result.digits = std::move(all);
  } else {
    // "d.ddddde+XX": no tie possible here (see above).
    char buffer[64];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                       std::chars_format::scientific, significant - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(printed.ptr - buffer));
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
      if (text[i] >= '0' && text[i] <= '9') {
        result.digits.push_back(text[i]);
      }
    }
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    result.exponent);
  }
  DropTrailingZeros(result.digits);
  return result;
}

// "NAN", "INF", "-INF": never produced by stored values, which are finite.
bool NonFinite(long double value, std::string& out) {
  if (std::isnan(value)) {
    out = "NAN";
    return true;
  }
  if (std::isinf(value)) {
    out = value < 0 ? "-INF" : "INF";
    return true;
  }
  return false;
}

// d[.ddddd]E<sign>XX: sign "+" or "-" when alwaysSign, else "-" only.
std::string Exponential(long double value, char separator, bool alwaysSign) {
  std::string out;
  if (NonFinite(value, out)) {
    return out;
  }
  const Decimal d = RoundDecimal(value, 6);
  if (d.digits.empty()) {
    return alwaysSign ? "0E+00" : "0E00";
  }
  if (d.negative) {
    out.push_back('-');
  }
  out.push_back(d.digits[0]);
  if (d.digits.size() > 1) {
    out.push_back(separator);
    out.append(d.digits, 1, std::string::npos);
  }
  out.push_back('E');
  if (d.exponent < 0) {
    out.push_back('-');
  } else if (alwaysSign) {
    out.push_back('+');
  }
  const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
  if (magnitude < 10) {
    out.push_back('0');
  }
  out += std::to_string(magnitude);
  return out;
}

[[noreturn]] void InvalidInteger(const std::string& text) {
  throw ProgramError("'" + text + "' is not a valid integer value");
}

[[noreturn]] void InvalidReal(const std::string& text) {
  throw ProgramError("'" + text + "' is not a valid floating point value");
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::int32_t NumberFormat::ParseInteger(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') {
    ++i;
  }
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i < n && text[i] == '$') {
    // Hexadecimal: a 32-bit pattern, read as two's complement.
    ++i;
    if (i == n) {
      InvalidInteger(text);
    }
    std::uint64_t bits = 0;
    for (; i < n; ++i) {
      const int digit = HexValue(text[i]);
      if (digit < 0) {
        InvalidInteger(text);
      }
      bits = bits * 16 + static_cast<std::uint64_t>(digit);
      if (bits > 0xFFFFFFFFull) {
        InvalidInteger(text);
      }
    }
    std::uint32_t pattern = static_cast<std::uint32_t>(bits);
    if (negative) {
      pattern = 0u - pattern;
    }
    return static_cast<std::int32_t>(pattern);
  }
  if (i == n) {
    InvalidInteger(text);
  }
  // Magnitude up to 2^31 (for the negative limit).
  std::uint64_t magnitude = 0;
  for (; i < n; ++i) {
    if (!IsDigit(text[i])) {
      InvalidInteger(text);
    }
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (magnitude > 0x80000000ull) {
      InvalidInteger(text);
    }
  }
  if (!negative && magnitude > 0x7FFFFFFFull) {
    InvalidInteger(text);
  }
  return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(magnitude))
                  : static_cast<std::int32_t>(magnitude);
}

long double NumberFormat::ParseReal(const std::string& text, char separator) {
  std::size_t i = 0;
  std::size_t n = text.size();
  while (i < n && text[i] == ' ') {
    ++i;
  }
  while (n > i && text[n - 1] == ' ') {
    --n;
  }
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Significant digits (leading zeros dropped) and the power of ten they need.
  std::string digits;
  long long scale = 0;  // value = 0.digits... adjusted: digits * 10^scale
  bool anyDigit = false;
  bool separatorSeen = false;
  for (; i < n; ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      anyDigit = true;
      if (separatorSeen) {
        --scale;
      }
      if (c != '0' || !digits.empty()) {
        digits.push_back(c);  // leading zeros contribute nothing
      }
    } else if (c == separator && !separatorSeen) {
      separatorSeen = true;
    } else {
      break;
    }
  }
  if (!anyDigit) {
    InvalidReal(text);
  }
  long long exponent = 0;
  if (i < n) {
    if (text[i] != 'E' && text[i] != 'e') {
      InvalidReal(text);
    }
    ++i;
    bool exponentNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      ++i;
    }
    if (i == n) {
      InvalidReal(text);
    }
    for (; i < n; ++i) {
      if (!IsDigit(text[i])) {
        InvalidReal(text);
      }
      // Saturate far beyond any long double exponent.
      if (exponent < 1000000000LL) {
        exponent = exponent * 10 + (text[i] - '0');
      }
    }
    if (exponentNegative) {
      exponent = -exponent;
    }
  }
  if (digits.empty()) {
    return negative ? -0.0L : 0.0L;
  }
  // Leading zeros after the separator were counted in scale but not kept: the
  // value is digits * 10^(scale + exponent) in both cases.
  const long long power = scale + exponent;
  // Decimal exponent of the leading digit.
  const long long leading = power + static_cast<long long>(digits.size()) - 1;
  if (leading > 5000) {
    FloatError::Throw(FloatError::Kind::Overflow);
  }
  if (leading < -5000) {
    return negative ? -0.0L : 0.0L;  // underflow passes silently
  }
  std::string normalised = digits;
  normalised += 'e';
  normalised += std::to_string(power);
  long double value = 0;
  const auto parsed =
      std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
  if (parsed.ec == std::errc::result_out_of_range) {
    if (leading > 0) {
      FloatError::Throw(FloatError::Kind::Overflow);
    }
    value = 0;  // below the smallest long double
  } else if (parsed.ec != std::errc() || parsed.ptr != normalised.data() + normalised.size()) {
    InvalidReal(text);
  }
  if (std::isinf(value)) {
    FloatError::Throw(FloatError::Kind::Overflow);
  }
  return negative ? -value : value;
}

double NumberFormat::ParseDouble(const std::string& text, char separator) {
  return CheckedMath::Store(ParseReal(text, separator));
}

std::string NumberFormat::General(long double value, char separator) {
  std::string out;
  if (NonFinite(value, out)) {
    return out;
  }
  const Decimal d = RoundDecimal(value, 15);
  if (d.digits.empty()) {
    return "0";
  }
  if (d.negative) {
    out.push_back('-');
  }
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent >= -4 && d.exponent < 15) {
    if (d.exponent >= 0) {
      const int integerDigits = d.exponent + 1;
      for (int k = 0; k < integerDigits; ++k) {
        out.push_back(k < count ? d.digits[k] : '0');
      }
      if (count > integerDigits) {
        out.push_back(separator);
        out.append(d.digits, static_cast<std::size_t>(integerDigits), std::string::npos);
      }
    } else {
      out.push_back('0');
      out.push_back(separator);
      out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
      out += d.digits;
    }
    return out;
  }
  out.push_back(d.digits[0]);
  if (count > 1) {
    out.push_back(separator);
    out.append(d.digits, 1, std::string::npos);
  }
  out.push_back('E');
  out += std::to_string(d.exponent);
  return out;
}

std::string NumberFormat::ExponentPlus(long double value, char separator) {
  return Exponential(value, separator, true);
}

std::string NumberFormat::ExponentMinus(long double value, char separator) {
  return Exponential(value, separator, false);
}

}  // namespace talvira

#include "Real6.h"

#include <bit>
#include <cmath>

#include "FloatError.h"

namespace talvira {

namespace {

constexpr int kExponentBias = 129;
constexpr int kFractionBits = 39;  // below the implied leading one
constexpr int kMantissaBits = kFractionBits + 1;

// IEEE double layout.
constexpr std::uint64_t kSignMask = 0x8000000000000000ull;
constexpr std::uint64_t kMagnitudeMask = 0x7FFFFFFFFFFFFFFFull;
constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000ull;
constexpr int kDroppedBits = 52 - kFractionBits;  // 13
constexpr std::uint64_t kDroppedMask = (std::uint64_t{1} << kDroppedBits) - 1;
constexpr std::uint64_t kHalfDropped = std::uint64_t{1} << (kDroppedBits - 1);
// Magnitude bits of 2^-128 and 2^127: exponent field = e + 1023, fraction 0.
constexpr std::uint64_t kSmallestBits = std::uint64_t{1023 - 128} << 52;
constexpr std::uint64_t kOverflowBits = std::uint64_t{1023 + 127} << 52;

}  // namespace

Real6 Real6::FromLongDouble(long double value) {
  if (std::isnan(value)) [[unlikely]] {
    FloatError::Throw(FloatError::Kind::InvalidOperation);
  }
  if (std::isinf(value)) [[unlikely]] {
    FloatError::Throw(FloatError::Kind::Overflow);
  }
  Real6 result;
  if (value == 0) {
    return result;
  }
  const bool negative = std::signbit(value);
  int exponent = 0;
  // |value| = fraction * 2^exponent with fraction in [0.5, 1). Scaling by 2^40
  // and rounding are exact in the 64-bit mantissa of long double; roundl takes
  // halves away from zero.
  const long double fraction = std::frexp(std::fabs(value), &exponent);
  long double scaled = std::round(std::ldexp(fraction, kMantissaBits));
  if (scaled == std::ldexp(1.0L, kMantissaBits)) {  // rounded up to the next power
    scaled = std::ldexp(1.0L, kFractionBits);
    ++exponent;
  }
  // Value = (scaled / 2^39) * 2^(exponent - 1), with scaled / 2^39 in [1, 2).
  const int binaryExponent = exponent - 1;
  if (binaryExponent < -128) {
    return result;  // below 2^-128: zero
  }
  if (binaryExponent >= 127) [[unlikely]] {
    FloatError::Throw(FloatError::Kind::Overflow);
  }
  const auto mantissa = static_cast<std::uint64_t>(scaled);
  const std::uint64_t fractionBits = mantissa - (std::uint64_t{1} << kFractionBits);
  result.bytes_[0] = static_cast<std::uint8_t>(binaryExponent + kExponentBias);
  for (int i = 0; i < 5; ++i) {
    result.bytes_[1 + i] = static_cast<std::uint8_t>((fractionBits >> (8 * i)) & 0xFF);
  }
  if (negative) {
    result.bytes_[5] |= 0x80;
  }
  return result;
}

Real6 Real6::FromBytes(const std::array<std::uint8_t, 6>& bytes) {
  Real6 result;
  result.bytes_ = bytes;
  return result;
}

long double Real6::ToLongDouble() const {
  if (bytes_[0] == 0) {
    return 0.0L;
  }
  std::uint64_t fractionBits = 0;
  for (int i = 4; i >= 0; --i) {
    fractionBits = (fractionBits << 8) | bytes_[1 + i];
  }
  fractionBits &= (std::uint64_t{1} << kFractionBits) - 1;
  const std::uint64_t mantissa = fractionBits | (std::uint64_t{1} << kFractionBits);
  const long double magnitude = std::ldexp(static_cast<long double>(mantissa),
                                           int{bytes_[0]} - kExponentBias - kFractionBits);
  return (bytes_[5] & 0x80) != 0 ? -magnitude : magnitude;
}

double Real6::Round(double value) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t magnitude = bits & kMagnitudeMask;
  if (magnitude > kInfinityBits) [[unlikely]] {
    FloatError::Throw(FloatError::Kind::InvalidOperation);
  }
  // Half a unit of the 13 dropped bits added to the magnitude, then the dropped
  // bits cleared: round to nearest with halves away from zero. A carry out of
  // the fraction steps the exponent up, which is exactly the rounded value.
  const std::uint64_t rounded = (magnitude + kHalfDropped) & ~kDroppedMask;
  if (rounded >= kOverflowBits) [[unlikely]] {
    FloatError::Throw(FloatError::Kind::Overflow);
  }
  if (rounded < kSmallestBits) {
    return 0.0;
  }
  return std::bit_cast<double>(rounded | (bits & kSignMask));
}

}  // namespace talvira

#pragma once

#include <array>
#include <cstdint>

namespace talvira {

// The 6-byte real: byte 0 is the exponent biased by 129 (0 means zero), bytes
// 1..5 hold 39 fraction bits below an implied leading one, least significant
// byte first, and the top bit of byte 5 is the sign. 40-bit precision,
// magnitudes from 2^-128 to just under 2^127.
class Real6 {
 public:
  Real6() = default;  // zero

  // Rounds to the nearest 40-bit mantissa, halves away from zero. A magnitude
  // below 2^-128 becomes 0; one above the range throws FloatError (Overflow).
  static Real6 FromLongDouble(long double value);
  static Real6 FromBytes(const std::array<std::uint8_t, 6>& bytes);

  // Widening is exact.
  long double ToLongDouble() const;
  double ToDouble() const { return static_cast<double>(ToLongDouble()); }

  const std::array<std::uint8_t, 6>& Bytes() const { return bytes_; }

  // The value a double takes when stored into a Real6 and read back, without
  // building the bytes: the per-iteration path of the estimators. Same rounding
  // and range rules as FromLongDouble.
  static double Round(double value);

  friend bool operator==(const Real6&, const Real6&) = default;

 private:
  std::array<std::uint8_t, 6> bytes_ = {};
};

}  // namespace talvira

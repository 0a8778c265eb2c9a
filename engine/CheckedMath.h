#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "FloatError.h"

namespace talvira {

// Storing a computed value into a 64-bit double: the checks the processor's
// exception masks would make. Underflow and inexact results pass silently.
class CheckedMath {
 public:
  // Rounds to double; a magnitude beyond the double range is an overflow,
  // a NaN an invalid operation.
  static double Store(long double value) {
    const double stored = static_cast<double>(value);
    if (!std::isfinite(stored)) [[unlikely]] {
      Fail(value);
    }
    return stored;
  }
  static double Store(double value) {
    if (!std::isfinite(value)) [[unlikely]] {
      Fail(value);
    }
    return value;
  }

  // a / b, with division by zero reported as the platform does: 0/0 is an
  // invalid operation, x/0 a division by zero.
  static long double Divide(long double a, long double b) {
    if (b == 0) [[unlikely]] {
      FloatError::Throw(a == 0 || std::isnan(a) ? FloatError::Kind::InvalidOperation
                                                : FloatError::Kind::DivisionByZero);
    }
    return a / b;
  }
  static double Divide(double a, double b) {
    if (b == 0) [[unlikely]] {
      FloatError::Throw(a == 0 || std::isnan(a) ? FloatError::Kind::InvalidOperation
                                                : FloatError::Kind::DivisionByZero);
    }
    return a / b;
  }

  // Checks values about to be stored together: throws for the first
  // non-finite one in index order, as storing them one by one would.
  static void StoreAll(const double* values, int count) {
    if (!AllFinite(values, count)) [[unlikely]] {
      for (int i = 0; i < count; ++i) {
        Store(values[i]);
      }
    }
  }

  // True when no entry is infinite or NaN. Bitwise so that it vectorises:
  // adding one to the exponent field carries into the top bit only for an
  // exponent of all ones.
  static bool AllFinite(const double* values, int count) {
    std::uint64_t carry = 0;
    for (int i = 0; i < count; ++i) {
      std::uint64_t bits;
      std::memcpy(&bits, values + i, sizeof bits);
      carry |= (bits & 0x7FFFFFFFFFFFFFFFull) + 0x0010000000000000ull;
    }
    return (carry >> 63) == 0;
  }

  // The value to store for a result computed in double. A non-finite one may
  // come from an intermediate that only overflowed in double: it is computed
  // again with extended intermediates, and that result decides.
  template <typename Recompute>
  static double StoreOrRecompute(double value, Recompute recompute) {
    if (std::isfinite(value)) [[likely]] {
      return value;
    }
    return Store(static_cast<long double>(recompute()));
  }

  static long double Sqrt(long double value) {
    if (value < 0 || std::isnan(value)) [[unlikely]] {
      FloatError::Throw(FloatError::Kind::InvalidOperation);
    }
    return std::sqrt(value);
  }

 private:
  [[noreturn]] static void Fail(long double value) {
    FloatError::Throw(std::isnan(value) ? FloatError::Kind::InvalidOperation
                                        : FloatError::Kind::Overflow);
  }
};

}  // namespace talvira

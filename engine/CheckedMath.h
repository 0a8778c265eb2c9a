#pragma once

#include <cmath>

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

#pragma once

#include <cstdint>
#include <string>

namespace talvira {

// Number entry and the number formats of the program. The decimal separator is
// a parameter: the user interface passes the one of the user's locale.
class NumberFormat {
 public:
  // Decimal integer with optional leading spaces and sign, or "$" and
  // hexadecimal digits. Throws ProgramError "'<text>' is not a valid integer value".
  static std::int32_t ParseInteger(const std::string& text);

  // Real number: optional leading and trailing spaces, optional sign, digits
  // with at most one separator, optional exponent. Throws ProgramError
  // "'<text>' is not a valid floating point value".
  static long double ParseReal(const std::string& text, char separator = '.');

  // ParseReal, then stored into a double (FloatError Overflow beyond the range).
  static double ParseDouble(const std::string& text, char separator = '.');

  // General format: 15 significant digits, halves away from zero, trailing zeros
  // dropped; fixed notation for 0.0001 <= |x| < 1e15, else "1.5E20", "1E-5".
  static std::string General(long double value, char separator = '.');

  // Pattern "#.#####E+00": 6 significant digits, exponent sign always written.
  static std::string ExponentPlus(long double value, char separator = '.');

  // Pattern "#.#####E-00": 6 significant digits, exponent sign only when negative.
  static std::string ExponentMinus(long double value, char separator = '.');
};

}  // namespace talvira

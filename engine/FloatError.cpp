/*
 * Maps each of the three arithmetic fault kinds to its fixed message and throws a FloatError
 * carrying that message and the kind.
 */
#include "FloatError.h"

namespace talvira {

FloatError::FloatError(Kind kind) : ProgramError(MessageFor(kind)), kind_(kind) {}

const char* FloatError::MessageFor(Kind kind) {
  switch (kind) {
    case Kind::DivisionByZero:
      return "Floating point division by zero";
    case Kind::InvalidOperation:
      return "Invalid floating point operation";
    case Kind::Overflow:
      return "Floating point overflow";
  }
  // Reached only for a value outside the three enumerators.
  return "Invalid floating point operation";
}

void FloatError::Throw(Kind kind) {
  throw FloatError(kind);
}

}  // namespace talvira

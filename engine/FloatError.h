#pragma once

#include <stdexcept>
#include <string>

namespace talvira {

// Any failure a command reports to the user: the message is shown as it stands.
class ProgramError : public std::runtime_error {
 public:
  explicit ProgramError(const std::string& message) : std::runtime_error(message) {}
};

// The three arithmetic faults of the program, with their fixed messages.
class FloatError : public ProgramError {
 public:
  enum class Kind { DivisionByZero, InvalidOperation, Overflow };

  explicit FloatError(Kind kind);
  Kind kind() const { return kind_; }
  static const char* MessageFor(Kind kind);

  [[noreturn]] static void Throw(Kind kind);

 private:
  Kind kind_;
};

}  // namespace talvira

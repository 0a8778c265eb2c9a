#pragma once

#include <functional>
#include <string>

#include "FloatError.h"

namespace talvira {

// The message of the program error that an action throws, or "no error".
inline std::string ErrorMessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ProgramError& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace talvira

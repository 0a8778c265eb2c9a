#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace talvira {

// The names by which batch files refer to the estimation methods.
class MethodNames {
 public:
  // "rls", "stochastic-approximation", ... for methods 0..7; nullptr otherwise.
  static const char* Key(std::uint8_t method);
  // The method a name stands for; exact, case-sensitive match.
  static std::optional<std::uint8_t> FromKey(std::string_view key);
};

}  // namespace talvira

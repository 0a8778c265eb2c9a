/*
 * Translates between method numbers and the batch-file keys in kKeys, whose index is the method
 * number. Key checks bounds and gives nullptr past the end; FromKey scans every key for an exact
 * match.
 */
#include "MethodNames.h"

#include <array>

namespace talvira {

namespace {

// Indexed by EstimationMethod.
constexpr std::array<const char*, 8> kKeys = {
    "rls",
    "stochastic-approximation",
    "kaczmarz",
    "gradient-quadratic",
    "gradient-modulus",
    "simplified-quadratic",
    "simplified-modulus",
    "sign",
};

}  // namespace

const char* MethodNames::Key(std::uint8_t method) {
  return method < kKeys.size() ? kKeys[method] : nullptr;
}

std::optional<std::uint8_t> MethodNames::FromKey(std::string_view key) {
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (key == kKeys[i]) {
      return static_cast<std::uint8_t>(i);
    }
  }
  return std::nullopt;
}

}  // namespace talvira

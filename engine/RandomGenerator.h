#pragma once

#include <cstdint>

namespace talvira {

// The program's pseudo-random generator: a 32-bit linear congruential state;
// a draw in 0..m-1 is the upper half of the 64-bit product of the new state and m.
class RandomGenerator {
 public:
  static constexpr std::uint32_t kMultiplier = 134775813u;

  void Seed(std::uint32_t seed) { state_ = seed; }
  std::uint32_t State() const { return state_; }

  // Milliseconds elapsed since midnight of the current UTC day.
  static std::uint32_t ClockSeed();
  // The same for an instant given in milliseconds since 1970-01-01 00:00 UTC.
  static std::uint32_t SeedAt(std::int64_t millisecondsSinceEpoch);

  // Uniform integer in 0..range-1.
  std::uint32_t Draw(std::uint32_t range) {
    state_ = state_ * kMultiplier + 1u;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state_) * range) >> 32);
  }

 private:
  std::uint32_t state_ = 0;
};

}  // namespace talvira

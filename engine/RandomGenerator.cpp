#include "RandomGenerator.h"

#include <chrono>

namespace talvira {

std::uint32_t RandomGenerator::ClockSeed() {
  using namespace std::chrono;
  return SeedAt(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::uint32_t RandomGenerator::SeedAt(std::int64_t sinceEpoch) {
  constexpr std::int64_t kMillisecondsPerDay = 24LL * 60 * 60 * 1000;
  // The system clock counts from midnight UTC; a day has no leap seconds here.
  std::int64_t sinceMidnight = sinceEpoch % kMillisecondsPerDay;
  if (sinceMidnight < 0) {
    sinceMidnight += kMillisecondsPerDay;
  }
  return static_cast<std::uint32_t>(sinceMidnight);
}

}  // namespace talvira

#include "RandomGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

namespace talvira {
namespace {

// The rule: g := g * 134775813 + 1 (mod 2^32); draw(m) = (g * m) >> 32, with
// the product taken in 64 bits. Expected values worked out by hand:
//   seed 0:     g1 = 1                              -> draw(100) = 100 >> 32 = 0
//               g2 = 134775814                       -> draw(100) = 13477581400 >> 32 = 3
//               g3 = 134775814 * 134775813 + 1 mod 2^32 = 3698175007
//                                                    -> draw(100) = 369817500700 >> 32 = 86
//   seed 12345: g1 = 12345 * 134775813 + 1 = 1663807411486
//                  = 387 * 2^32 + 1655067934         -> draw(100) = 165506793400 >> 32 = 38
//               g2 = 1242767767                      -> draw(100) = 28
//               g3 = 342459380                       -> draw(100) = 7
TEST(RandomGeneratorTest, DrawsFromSeedZero) {
  RandomGenerator random;
  EXPECT_EQ(random.State(), 0u);  // zero at start
  random.Seed(0);
  EXPECT_EQ(random.Draw(100), 0u);
  EXPECT_EQ(random.State(), 1u);
  EXPECT_EQ(random.Draw(100), 3u);
  EXPECT_EQ(random.State(), 134775814u);
  EXPECT_EQ(random.Draw(100), 86u);
  EXPECT_EQ(random.State(), 3698175007u);
  EXPECT_EQ(random.Draw(1000), 202u);
  EXPECT_EQ(random.State(), 870078620u);
}

TEST(RandomGeneratorTest, DrawsFromSeed12345) {
  RandomGenerator random;
  random.Seed(12345);
  EXPECT_EQ(random.Draw(100), 38u);
  EXPECT_EQ(random.State(), 1655067934u);
  EXPECT_EQ(random.Draw(100), 28u);
  EXPECT_EQ(random.State(), 1242767767u);
  EXPECT_EQ(random.Draw(100), 7u);
  EXPECT_EQ(random.State(), 342459380u);
  // g4 = 2377737157; with m = 2^31 the draw is g4 >> 1.
  EXPECT_EQ(random.Draw(2147483648u), 1188868578u);
  EXPECT_EQ(random.State(), 2377737157u);
}

TEST(RandomGeneratorTest, DrawStaysBelowRange) {
  RandomGenerator random;
  random.Seed(987654321u);
  for (std::uint32_t range : {1u, 2u, 3u, 7u, 100u, 65536u, 4294967295u}) {
    for (int i = 0; i < 10000; ++i) {
      EXPECT_LT(random.Draw(range), range);
    }
  }
  // Range 1 always gives 0; range 0 gives 0 too (empty product).
  EXPECT_EQ(random.Draw(1), 0u);
  EXPECT_EQ(random.Draw(0), 0u);
}

TEST(RandomGeneratorTest, ClockSeedIsWithinOneDay) {
  for (int i = 0; i < 100; ++i) {
    EXPECT_LT(RandomGenerator::ClockSeed(), 86400000u);
  }
  RandomGenerator random;
  random.Seed(RandomGenerator::ClockSeed());
  EXPECT_LT(random.State(), 86400000u);
}

// A time zone five and a half hours east of UTC, so that a seed taken from
// local time differs from one taken from UTC at every instant.
class EastOfUtc : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* zone = std::getenv("TZ");
    hadZone_ = zone != nullptr;
    if (hadZone_) previousZone_ = zone;
    setenv("TZ", "IST-05:30", 1);
    tzset();
  }
  void TearDown() override {
    if (hadZone_) {
      setenv("TZ", previousZone_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool hadZone_ = false;
  std::string previousZone_;
};

TEST_F(EastOfUtc, SeedIsMillisecondsSinceMidnightUtc) {
  struct Case {
    const char* instant;  // UTC
    std::int64_t sinceEpoch;
    std::uint32_t seed;
  };
  const Case cases[] = {
      {"2026-12-12 00:00:00.000", 1797033600000LL, 0u},
      // 00:00:00.250 of the next day in local time.
      {"2026-12-12 18:30:00.250", 1797100200250LL, 66600250u},
      {"2000-02-29 05:29:59.999", 951802199999LL, 19799999u},
      {"1969-12-31 23:59:59.999", -1LL, 86399999u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instant);
    EXPECT_EQ(RandomGenerator::SeedAt(c.sinceEpoch), c.seed);
  }
}

TEST_F(EastOfUtc, ClockSeedFollowsTheUtcClock) {
  const auto utcNow = [] {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::uint32_t>((now.tv_sec % 86400) * 1000 + now.tv_nsec / 1000000);
  };
  const std::uint32_t before = utcNow();
  const std::uint32_t seed = RandomGenerator::ClockSeed();
  const std::uint32_t after = utcNow();
  if (after < before) GTEST_SKIP() << "midnight UTC passed during the test";
  EXPECT_GE(seed, before);
  EXPECT_LE(seed, after);
}

}  // namespace
}  // namespace talvira

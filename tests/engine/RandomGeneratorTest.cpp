#include "RandomGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>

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

}  // namespace
}  // namespace talvira

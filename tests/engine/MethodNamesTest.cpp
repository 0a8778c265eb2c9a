/*
 * Checks that MethodNames gives each method id from kMethodRls through kMethodSign its own text
 * key, which FromKey turns back into the same id, and that FromKey refuses any other text.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ExperimentState.h"
#include "MethodNames.h"

namespace talvira {
namespace {

TEST(MethodNamesTest, EveryMethodHasADistinctKeyThatReadsBack) {
  std::set<std::string> keys;
  for (int id = kMethodRls; id <= kMethodSign; ++id) {
    SCOPED_TRACE(id);
    const char* key = MethodNames::Key(static_cast<std::uint8_t>(id));
    ASSERT_NE(key, nullptr);
    keys.insert(key);
    const auto back = MethodNames::FromKey(key);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, id);
  }
  // Eight distinct keys means no two ids in the range share a key.
  EXPECT_EQ(keys.size(), 8u);
  EXPECT_EQ(std::string(MethodNames::Key(kMethodRls)), "rls");
  EXPECT_EQ(std::string(MethodNames::Key(kMethodSign)), "sign");
}

TEST(MethodNamesTest, UnknownKeysAreRefused) {
  // Matching is exact, so a different case or a trailing space is refused.
  for (const char* key : {"", "RLS", "rls ", "gradient", "newton"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(MethodNames::FromKey(key).has_value());
  }
}

}  // namespace
}  // namespace talvira

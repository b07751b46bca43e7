/*
 * Fixes how VxMethods turns a list of seeds into one number. The seeds are written as text, joined
 * in order without a separator, and the result is hashed; a text seed goes in as the decimal form
 * of its own TextHash. Null and empty lists are refused with different errors.
 */
#include "core/utils/VxMethods.h"

#include <gtest/gtest.h>

#include "core/ArgumentException.h"

namespace {

using standardmodules::Utils::Seed;
using standardmodules::Utils::Seeds;
using standardmodules::Utils::VxMethods;

TEST(VxMethodsTest, SameSeedsSameHash) {
  EXPECT_EQ(VxMethods::Hash(Seeds{"seed"}), VxMethods::Hash(Seeds{"seed"}));
  EXPECT_NE(VxMethods::Hash(Seeds{"seed1"}), VxMethods::Hash(Seeds{"seed2"}));
  EXPECT_EQ(VxMethods::Hash(Seeds{"seed1", 452}), VxMethods::Hash(Seeds{std::string("seed1"), 452}));
  int object = 0;
  EXPECT_EQ(VxMethods::Hash(Seeds{"seed1", 452, Seed::Identity(&object)}),
            VxMethods::Hash(Seeds{"seed1", 452, Seed::Identity(&object)}));
  EXPECT_NE(VxMethods::Hash(Seeds{"seed1", 452}), VxMethods::Hash(Seeds{452, "seed1"}));
}

// Both constants lie above 2147483647, so the cast to int32_t makes them negative: 2166136261
// becomes -2128831035.
TEST(VxMethodsTest, FixedAcrossRuns) {
  // Fixed values, so a seed list means the same number in every run.
  EXPECT_EQ(VxMethods::TextHash(""), static_cast<int32_t>(2166136261u));
  EXPECT_EQ(VxMethods::TextHash("a"), static_cast<int32_t>(0xe40c292cu));
  EXPECT_EQ(VxMethods::Hash(Seeds{452}), VxMethods::TextHash("452"));
  // A null seed is written as "0", so null and 7 join to "07".
  EXPECT_EQ(VxMethods::Hash(Seeds{nullptr, 7}), VxMethods::TextHash("07"));
  EXPECT_EQ(VxMethods::Hash(Seeds{"a"}), VxMethods::TextHash(std::to_string(VxMethods::TextHash("a"))));
}

TEST(VxMethodsTest, MissingAndEmptyListsAreArgumentErrors) {
  try {
    // The cast picks the overload that takes a pointer; a bare nullptr would not say which list
    // type is meant.
    VxMethods::Hash(static_cast<const Seeds*>(nullptr));
    FAIL();
  } catch (const ArgumentNullException& e) {
    EXPECT_STREQ(e.what(), "Range seed cannot be null");
    EXPECT_EQ(e.ParamName(), "seeds");
  }
  try {
    VxMethods::Hash(Seeds{});
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Range requires at least one seed value");
  }
}

}  // namespace

/*
 * Checks small helpers for JSON texts, random draws and map entries. A seeded draw depends on its
 * seeds alone and repeats, while an unseeded one uses the engine's generator and repeats only
 * after InitState sets the same state. The random tests therefore run in the engine fixture; the
 * text and map tests do without it.
 */
#include "core/utils/ExtensionMethods.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ArgumentException.h"
#include "testkit/EngineFixture.h"

namespace {

using StandardModule::ExtensionMethods;
using standardmodules::Utils::Seeds;

struct JsonTextCase {
  std::optional<std::string> text;
  bool expected;
};

class EmptyJsonTest : public ::testing::TestWithParam<JsonTextCase> {};

TEST_P(EmptyJsonTest, Classifies) {
  const auto& c = GetParam();
  // The view points into the case's own string, and it stays unset when the case has no text,
  // which must count as empty.
  std::optional<std::string_view> text;
  if (c.text) text = *c.text;
  EXPECT_EQ(ExtensionMethods::IsNullWhiteSpaceOrEmptyJson(text), c.expected) << c.text.value_or("<missing>");
}

// Blank text counts as empty, but " {} " does not: the brackets must stand alone, without blanks
// around them.
INSTANTIATE_TEST_SUITE_P(Texts, EmptyJsonTest,
                         ::testing::Values(JsonTextCase{"", true}, JsonTextCase{" ", true}, JsonTextCase{"  ", true},
                                           JsonTextCase{"\t\n", true}, JsonTextCase{"{}", true},
                                           JsonTextCase{"[]", true}, JsonTextCase{std::nullopt, true},
                                           JsonTextCase{".", false}, JsonTextCase{"{\"a\":\"b\"}", false},
                                           JsonTextCase{" {} ", false}));

class ExtensionMethodsTest : public testkit::EngineTest {};

TEST_F(ExtensionMethodsTest, SeededRangeRepeatsAndStaysInBounds) {
  Seeds seeds{"player", 42};
  int first = ExtensionMethods::Range(engine::Random::Generator(), 10, 20, seeds);
  // The engine's generator is passed in each time, yet the seeds decide the value, so all the
  // draws agree.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ExtensionMethods::Range(engine::Random::Generator(), 10, 20, seeds), first);
  EXPECT_GE(first, 10);
  EXPECT_LT(first, 20);
  float f = ExtensionMethods::Range(1.0f, 2.0f, seeds);
  EXPECT_EQ(ExtensionMethods::Range(1.0f, 2.0f, seeds), f);
  EXPECT_GE(f, 1.0f);
  EXPECT_LT(f, 2.0f);
}

TEST_F(ExtensionMethodsTest, UnseededRangeDrawsFromTheEngineSourceWithoutRepeating) {
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    int v = ExtensionMethods::Range(engine::Random::Generator(), 0, 1000000);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 1000000);
    seen.insert(v);
  }
  // Among 200 draws from a million values a repeat is rare, about 0.02 pairs on average, so 190
  // leaves ample room for chance.
  EXPECT_GT(seen.size(), 190u);  // a coarse reseed would give long runs of one value

  engine::Random::InitState(7);
  int a = ExtensionMethods::Range(engine::Random::Generator(), 0, 1000000);
  engine::Random::InitState(7);
  EXPECT_EQ(ExtensionMethods::Range(engine::Random::Generator(), 0, 1000000), a);
}

TEST_F(ExtensionMethodsTest, RangeEdges) {
  // Equal bounds give the bound itself, and 5 to 6 leaves only 5 because the upper bound is
  // excluded. Reversed bounds throw.
  EXPECT_EQ(ExtensionMethods::Range(engine::Random::Generator(), 5, 5), 5);
  EXPECT_EQ(ExtensionMethods::Range(engine::Random::Generator(), 5, 6, Seeds{"x"}), 5);
  EXPECT_THROW(ExtensionMethods::Range(engine::Random::Generator(), 6, 5), std::out_of_range);
}

TEST_F(ExtensionMethodsTest, RandomElementOfEveryKindOfSequence) {
  // The vector and array can be indexed, whereas the set can only be walked, so the helper has to
  // cope with both.
  const std::vector<int> list{1, 2, 3, 4, 5};
  const std::set<int> set(list.begin(), list.end());
  const std::array<std::string, 5> texts{"a", "b", "c", "d", "e"};
  const std::set<std::string> textSet(texts.begin(), texts.end());
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(set.count(ExtensionMethods::RandomElement(list)));
    EXPECT_TRUE(set.count(ExtensionMethods::RandomElement(set)));
    EXPECT_TRUE(textSet.count(ExtensionMethods::RandomElement(texts)));
  }
  // An empty sequence gives the element type's default value, 0 or an empty text, and does not
  // throw.
  EXPECT_EQ(ExtensionMethods::RandomElement(std::vector<int>{}), 0);
  EXPECT_EQ(ExtensionMethods::RandomElement(std::set<int>{}), 0);
  EXPECT_EQ(ExtensionMethods::RandomElement(std::array<int, 0>{}), 0);
  EXPECT_EQ(ExtensionMethods::RandomElement(std::vector<std::string>{}), "");

  std::set<int> drawn;
  for (int i = 0; i < 100; ++i) drawn.insert(ExtensionMethods::RandomElement(list));
  // A hundred draws from five elements all being equal is practically impossible, so this catches
  // a choice that is stuck on one element.
  EXPECT_GT(drawn.size(), 1u);
}

TEST(ExtensionMethodsSetTest, ReplacesOrAdds) {
  std::map<std::string, int> map{{"a", 1}};
  // A plain insert would leave the 1 in place, so the expected 2 shows that an existing entry is
  // overwritten.
  ExtensionMethods::Set(map, std::string("a"), 2);
  ExtensionMethods::Set(map, std::string("b"), 3);
  EXPECT_EQ(map, (std::map<std::string, int>{{"a", 2}, {"b", 3}}));
}

}  // namespace

/*
 * Checks two list helpers: one turns fractions into whole percents that add up to 100, the other
 * resizes with a fill value. Fixed cases pin who receives the points lost by rounding down, and
 * random ones check the sum.
 */
#include "core/utils/ListExtension.h"

#include <numeric>
#include <random>

#include <gtest/gtest.h>

namespace {

struct PercentCase {
  std::vector<float> raw;
  bool allowZero;
  std::vector<int32_t> expected;
};

class FloorAsPercentsTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(FloorAsPercentsTest, DeficitGoesToTheSmallestEligible) {
  const auto& c = GetParam();
  EXPECT_EQ(ListExtension::FloorAsPercentsWithoutDeficit(c.raw, c.allowZero), c.expected);
}

// In the first row the floors are 33, 33 and 33, which leaves one point for the first entry. The
// rows with 0.004 floor to 0, 50 and 49 in some order: at the front the 0 takes the point even
// with the flag false, while in the middle it is passed over unless the flag is true.
INSTANTIATE_TEST_SUITE_P(Cases, FloorAsPercentsTest,
                         ::testing::Values(PercentCase{{0.333f, 0.333f, 0.334f}, false, {34, 33, 33}},
                                           PercentCase{{0.5f, 0.255f, 0.245f}, false, {50, 25, 25}},
                                           PercentCase{{0.004f, 0.5f, 0.496f}, false, {1, 50, 49}},
                                           PercentCase{{0.5f, 0.004f, 0.496f}, false, {50, 0, 50}},
                                           PercentCase{{0.5f, 0.004f, 0.496f}, true, {50, 1, 49}},
                                           PercentCase{{1.0f}, false, {100}}));

TEST(FloorAsPercentsRandomTest, AlwaysAddsUpTo100WithoutNegatives) {
  // A fixed seed repeats the same lists on each run.
  std::mt19937 gen(2024);
  for (bool allowZero : {false, true}) {
    for (int round = 0; round < 500; ++round) {
      std::vector<float> raw;
      float remainder = 1.0f;
      while (remainder > 0.2f) {
        float v = std::uniform_real_distribution<float>(0.0f, remainder)(gen);
        raw.push_back(v);
        remainder -= v;
      }
      // The last part takes what is left, so the fractions add up to 1 apart from float rounding.
      raw.push_back(remainder);
      auto percents = ListExtension::FloorAsPercentsWithoutDeficit(raw, allowZero);
      ASSERT_EQ(percents.size(), raw.size());
      EXPECT_EQ(std::accumulate(percents.begin(), percents.end(), 0), 100);
      for (int32_t p : percents) EXPECT_GE(p, 0);
    }
  }
}

TEST(FloorAsPercentsRandomTest, EmptyIsOutOfRange) {
  EXPECT_THROW(ListExtension::FloorAsPercentsWithoutDeficit({}, false), std::out_of_range);
}

TEST(ResizeTest, CutsGrowsOrKeeps) {
  std::vector<int> list{1, 2, 3};
  ListExtension::Resize(list, 5, 9);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 9, 9}));
  ListExtension::Resize(list, 2, 9);
  EXPECT_EQ(list, (std::vector<int>{1, 2}));
  // The size already matches, so the fill value 7 must not appear.
  ListExtension::Resize(list, 2, 7);
  EXPECT_EQ(list, (std::vector<int>{1, 2}));
  // A negative size is refused rather than converted to a huge unsigned one.
  EXPECT_THROW(ListExtension::Resize(list, -1, 7), std::out_of_range);
}

}  // namespace

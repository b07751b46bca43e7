/*
 * Reseeds the engine's random source and samples it, checking that whole-number ranges leave out
 * their maximum, that float draws stay within both ends, and that one seed repeats one sequence.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace engine;

namespace {

TEST(RandomTest, IntRangeExcludesItsMaximum) {
  Random::InitState(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(-2, 3);
    EXPECT_GE(v, -2);
    EXPECT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  // An empty range (4 to 4) or a reversed one (5 to 1) gives back its first argument.
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST(RandomTest, FloatsStayWithinBothEnds) {
  Random::InitState(2);
  for (int i = 0; i < 10000; ++i) {
    float v = Random::value();
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
    float r = Random::Range(-1.5f, 2.5f);
    EXPECT_GE(r, -1.5f);
    EXPECT_LE(r, 2.5f);
  }
}

TEST(RandomTest, OneSeedGivesOneSequence) {
  auto draw = [] {
    std::vector<float> v;
    for (int i = 0; i < 5; ++i) v.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::value());
    return v;
  };
  Random::InitState(99);
  auto first = draw();
  Random::InitState(99);
  EXPECT_EQ(draw(), first);
}

}  // namespace

/*
 * Checks curve evaluation between keys, outside their range and for odd input, along with the
 * order in which keys are stored.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

TEST(AnimationCurveTest, LinearCurveInEitherDirectionOfTime) {
  auto down = AnimationCurve::Linear(10, 0, 0, 1);  // from time 10 value 0 to time 0 value 1
  struct Case {
    float t, v;
  };
  for (Case c : {Case{-5, 1}, Case{0, 1}, Case{2.5f, 0.75f}, Case{5, 0.5f}, Case{10, 0}, Case{20, 0}})
    EXPECT_NEAR(down.Evaluate(c.t), c.v, 1e-6f) << c.t;
}

TEST(AnimationCurveTest, HermiteSegmentsAndHeldEnds) {
  auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // By hand: 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // smoothstep
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);

  AnimationCurve weight;
  EXPECT_EQ(weight.Evaluate(3), 0) << "no keys";
  EXPECT_EQ(weight.AddKey({1, 0, 0, 0}), 0);
  EXPECT_EQ(weight.AddKey({0, 0, 0, 0}), 0) << "kept in time order";
  // AddKey returns the index where the key lands, here between times 0 and 1.
  EXPECT_EQ(weight.AddKey({0.5f, 1, 0, 0}), 1);
  EXPECT_NEAR(weight.Evaluate(0.5f), 1, 1e-6f);
  EXPECT_NEAR(weight.Evaluate(0.25f), 0.5f, 1e-6f);
  EXPECT_EQ(weight.Evaluate(std::nanf("")), 0);

  float inf = std::numeric_limits<float>::infinity();
  // Infinite tangents turn the segment into a step: 2 holds until the key at time 1 is reached.
  AnimationCurve stepped({{0, 2, 0, inf}, {1, 5, inf, 0}});
  EXPECT_EQ(stepped.Evaluate(0.99f), 2);
  EXPECT_EQ(stepped.Evaluate(1), 5);
}

}  // namespace

/*
 * Turns linear progress into eased progress. EaseValue clamps t, returns the two ends untouched
 * and picks a formula; the helpers above it hold the curves that several cases share. One form of
 * a pair is often the other turned round, 1 - f(1 - t), and in-out forms squeeze both into the two
 * halves. No state is kept, so a result depends only on the arguments.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
constexpr float kBack = 1.70158f;

// Four parabolas that reach 1 where they meet: at t = 1 / 2.75 the first gives 1, and the second,
// 0.5 / 2.75 from its centre, gives 0.25 + 0.75 = 1. Changing one offset alone opens a jump in the
// motion.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  auto arc = [](float u, float centre, float top) { return n * (u - centre) * (u - centre) + top; };
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return arc(t, 1.5f / d, 0.75f);
  if (t < 2.5f / d) return arc(t, 2.25f / d, 0.9375f);
  return arc(t, 2.625f / d, 0.984375f);
}

float InPower(float t, int power) { return std::pow(t, static_cast<float>(power)); }
float OutPower(float t, int power) { return 1 - std::pow(1 - t, static_cast<float>(power)); }
// The leading factor makes the first half end at 0.5, where the second takes over: for power 3 it
// is 4, and 4 * 0.125 = 0.5.
float InOutPower(float t, int power) {
  return t < 0.5f ? std::pow(2.0f, static_cast<float>(power - 1)) * std::pow(t, static_cast<float>(power))
                  : 1 - std::pow(-2 * t + 2, static_cast<float>(power)) / 2;
}

float InElastic(float t) {
  constexpr float c = 2 * Mathf::PI / 3;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
}
}  // namespace

float EaseValue(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  // Some formulas miss the ends; InExpo would give 2^-10, about 0.001, at 0. Returning t here
  // keeps both ends exact.
  if (t == 0 || t == 1) return t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InSine: return 1 - std::cos(t * Mathf::PI / 2);
    case Ease::OutSine: return std::sin(t * Mathf::PI / 2);
    case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1) / 2;
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    // Dips below 0 while t is under kBack / (kBack + 1), about 0.63, so callers must accept values
    // outside 0..1.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * (t - 1) * (t - 1);
    case Ease::InOutBack: {
      constexpr float c = kBack * 1.525f;
      return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return 1 - InElastic(1 - t);
    case Ease::InOutElastic: return t < 0.5f ? InElastic(2 * t) / 2 : 1 - InElastic(2 - 2 * t) / 2;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached by a number outside the enum, which then acts as linear.
  return t;
}

}  // namespace engine

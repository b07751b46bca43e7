/*
 * Checks easing curves first, then tweens driven by engine frames. A tween is created by a static
 * call, configured by chaining setters on the result, and advances only when Frames runs, so
 * expected values follow from frame count times step length. Most tests use a step of 0.02 s and
 * stop partway to check the eased value, then run past the end to check the final value, the
 * callback and the number of active tweens. Each TweenTest case gets its engine from the fixture.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "testkit/EngineFixture.h"

using namespace engine;

namespace {

struct EasePoint {
  Ease ease;
  float t, value;
};

TEST(EaseTest, ValuesAtFixedPoints) {
  // Values follow from the curve formulas: InQuad at 0.5 is 0.5 * 0.5 = 0.25, and OutQuad mirrors
  // it as 1 - 0.25 = 0.75. The Back and Elastic rows leave the range from 0 to 1 on purpose, since
  // those curves overshoot.
  const EasePoint table[] = {
      {Ease::Linear, 0.25f, 0.25f},        {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InSine, 0.5f, 0.2928932f},    {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.1339746f},    {Ease::OutCirc, 0.5f, 0.8660254f},   {Ease::InOutCirc, 0.25f, 0.0669873f},
      {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::InBounce, 0.5f, 0.234375f},   {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (auto& p : table)
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.value, 1e-5f) << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryEaseRunsFromZeroToOneAndClampsItsInput) {
  // Walks the enum by number up to InOutBounce, so an ease added after that one would not be
  // covered until this bound changes.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    auto ease = static_cast<Ease>(e);
    EXPECT_EQ(EaseValue(ease, 0), 0) << e;
    EXPECT_EQ(EaseValue(ease, 1), 1) << e;
    EXPECT_EQ(EaseValue(ease, -3), 0) << e;
    EXPECT_EQ(EaseValue(ease, 7), 1) << e;
  }
  EXPECT_EQ(static_cast<int>(Ease::InOutCubic), 6) << "stored in scene data";
}

class TweenTest : public testkit::EngineTest {
 protected:
  Transform* NewTransform(const char* name = "t") { return GameObject::Create(name)->transform(); }
};

TEST_F(TweenTest, MoveFollowsItsEaseAndCompletesOnce) {
  Transform* t = NewTransform();
  int completions = 0;
  Tween::Move(t, {10, 0, -4}, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completions; });
  // 25 steps of 0.02 s are half of the one-second tween, so x is 5 and z is -2. The 40 steps after
  // that run past the end and must not complete it again.
  Frames(25, 0.02f);
  EXPECT_NEAR(t->position().x, 5, 1e-3f);
  EXPECT_NEAR(t->position().z, -2, 1e-3f);
  Frames(40, 0.02f);
  EXPECT_EQ(t->position(), Vector3(10, 0, -4));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ScaleAndRotateReachTheirTargets) {
  Transform* t = NewTransform();
  t->setLocalScale({0.6f, 0.6f, 1});
  Tween::Scale(t, {0.9f, 0.9f, 1}, 1)->SetEase(Ease::Linear);
  Tween::Rotate(t, {0, 90, 0}, 0.5f)->SetEase(Ease::InOutQuad);
  // After 0.5 s the rotation has just finished, while the scale is halfway: 0.6 + 0.3 * 0.5 =
  // 0.75.
  Frames(25, 0.02f);
  EXPECT_NEAR(t->localScale().x, 0.75f, 1e-4f);
  EXPECT_NEAR(t->eulerAngles().y, 90, 0.01f);
  Frames(30, 0.02f);
  EXPECT_NEAR(t->localScale().y, 0.9f, 1e-6f);
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItEnds) {
  Transform* t = NewTransform();
  Tween::Move(t, {4, 0, 0}, 1)->SetDelay(0.5f)->SetEase(Ease::Linear);
  // 0.4 s lies inside the delay of 0.5 s, so nothing has moved yet.
  Frames(20, 0.02f);
  EXPECT_EQ(t->position(), Vector3::zero());
  t->setPosition({2, 0, 0});  // moved by someone else during the delay
  Frames(30, 0.02f);          // 0.5 s into the tween... and a step
  // The start is read when the delay ends, so the move runs from 2 to 4 and is near 3 halfway. One
  // step moves it by 0.04, which the tolerance covers.
  EXPECT_NEAR(t->position().x, 2 + 2 * 0.5f, 0.05f);
}

TEST_F(TweenTest, ScaledTimeStopsWithTheTimeScaleUnlessUnscaled) {
  float scaled = 0, unscaled = 0;
  Tween::Float(0, 1, 1, [&](float v) { scaled = v; })->SetEase(Ease::Linear);
  Tween::Float(0, 1, 1, [&](float v) { unscaled = v; })->SetEase(Ease::Linear)->SetUpdate(true);
  // With the time scale at zero, only the tween marked by SetUpdate(true) goes on.
  Time::setTimeScale(0);
  Frames(25, 0.02f);
  EXPECT_EQ(scaled, 0);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
  Time::setTimeScale(1);
}

TEST_F(TweenTest, ToStartsFromTheGetterAndFloatAnimatesAnAlpha) {
  float alpha = 0.5f;
  Tween::To([&] { return alpha; }, [&](float v) { alpha = v; }, 1, 0.5f)
      ->SetEase(Ease::InCubic)
      ->OnComplete([&] { Tween::Float(1, 0, 0.5f, [&](float v) { alpha = v; })->SetEase(Ease::OutCubic); });
  Frames(25, 0.01f);
  // Halfway through, InCubic gives 0.125, so alpha is 0.5 + 0.5 * 0.125 = 0.5625.
  EXPECT_NEAR(alpha, 0.5f + 0.5f * 0.125f, 1e-4f);
  // One frame more than the 25 that are left, so rounding in the summed time cannot keep the tween
  // from ending. Its callback starts the fade, which has not moved alpha yet.
  Frames(26, 0.01f);
  EXPECT_EQ(alpha, 1);
  Frames(25, 0.01f);
  // Halfway through the fade, OutCubic has covered 0.875 of the way from 1 to 0.
  EXPECT_NEAR(alpha, 1 - 0.875f, 1e-3f);
  Frames(30, 0.01f);
  EXPECT_EQ(alpha, 0);
}

TEST_F(TweenTest, KillByTargetOrIdStopsWithOrWithoutCompleting) {
  Transform* a = NewTransform("a");
  Transform* b = NewTransform("b");
  bool aDone = false, bDone = false;
  Tween::Move(a, {1, 0, 0}, 1)->OnComplete([&] { aDone = true; });
  Tween::Move(b, {0, 1, 0}, 1)->SetId("camera")->OnComplete([&] { bDone = true; });
  Frames(5);
  EXPECT_TRUE(Tween::IsTweening(a));
  EXPECT_EQ(Tween::KillTweensOf(a), 1);
  EXPECT_FALSE(Tween::IsTweening(a));
  // Passing true completes the tween as it is killed: the target jumps to its end value and the
  // callback runs. Both kill calls return how many tweens they stopped.
  EXPECT_EQ(Tween::KillById("camera", true), 1);
  EXPECT_EQ(b->position(), Vector3(0, 1, 0));
  Vector3 aStopped = a->position();
  Frames(60);
  EXPECT_EQ(a->position(), aStopped);
  EXPECT_FALSE(aDone);
  EXPECT_TRUE(bDone);
  EXPECT_EQ(Tween::KillById("camera"), 0);
}

TEST_F(TweenTest, TweenOnADestroyedTargetStopsSilently) {
  Transform* t = NewTransform();
  bool done = false;
  auto tween = Tween::Move(t, {1, 1, 1}, 1)->OnComplete([&] { done = true; });
  Frames(5);
  Object::Destroy(t->gameObject());
  Frames(60);
  // The handle stays readable after the target is gone, and shows that the tween ended without its
  // callback.
  EXPECT_FALSE(tween->IsActive());
  EXPECT_FALSE(done);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, PathPassesThroughItsPointsAndEndsOnTheLast) {
  Transform* t = NewTransform();
  t->setPosition({0, 1.5f, -60});
  std::vector<Vector3> points{{0, 6, -30}, {0, 1.6f, -5}};
  Tween::Path(t, points, 6)->SetEase(Ease::InOutQuad);
  float closest = 1e9f;
  for (int i = 0; i < 400; ++i) {
    Frames(1, 0.02f);
    // Frames rarely land exactly on a point of the path, so the smallest distance seen is kept and
    // compared with a tolerance. 400 steps make 8 s, enough for the path of 6 s.
    closest = std::min(closest, Vector3::Distance(t->position(), points[0]));
  }
  EXPECT_LT(closest, 0.1f);
  EXPECT_NEAR(Vector3::Distance(t->position(), points[1]), 0, 1e-4f);
}

TEST_F(TweenTest, YoyoLoopsComeBack) {
  float v = -1;
  int completions = 0;
  Tween::Float(0, 10, 0.5f, [&](float x) { v = x; })
      ->SetEase(Ease::Linear)
      ->SetLoops(2, LoopType::Yoyo)
      ->OnComplete([&] { ++completions; });
  Frames(38, 0.02f);  // 0.76 s: halfway back
  // The way out takes 0.5 s and 0.26 s of the way back have passed, so the value is 10 * (1 - 0.26
  // / 0.5) = 4.8.
  EXPECT_NEAR(v, 4.8f, 0.05f);
  Frames(20, 0.02f);
  EXPECT_EQ(v, 0);
  // OnComplete runs once after both loops, not once per loop.
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CallbackThatStartsAndKillsTweensIsSafe) {
  Transform* t = NewTransform();
  Tween::Float(0, 1, 0.1f, [](float) {})->OnComplete([&] {
    // Runs while the tweens are being updated, so their list is emptied and then grows in the
    // middle of that pass. The new tween must survive and finish.
    Tween::KillAll();
    Tween::Move(t, {3, 0, 0}, 0.1f)->SetEase(Ease::Linear);
  });
  Frames(30, 0.02f);
  EXPECT_EQ(t->position(), Vector3(3, 0, 0));
}

TEST_F(TweenTest, FailingSetterIsLoggedOnceAndStopsItsTween) {
  auto tween = Tween::Float(0, 1, 1, [](float) { throw std::runtime_error("setter broke"); });
  Frames(5);
  EXPECT_FALSE(tween->IsActive());
  // Five frames but a single entry: the first exception ends the tween, so the setter is not
  // called again.
  EXPECT_EQ(log.Count(LogType::Exception), 1u);
}

TEST_F(TweenTest, ANewEngineStartsWithNoTweens) {
  Tween::Float(0, 1, 5, [](float) {});
  EXPECT_EQ(Tween::ActiveCount(), 1);
  eng.reset();
  eng = std::make_unique<Engine>(Engine::Config{clock});
  // The unfinished tween went away with the old engine, and the new one has to run tweens of its
  // own.
  EXPECT_EQ(Tween::ActiveCount(), 0);
  float v = 0;
  Tween::Float(0, 1, 0.1f, [&](float x) { v = x; });
  Frames(10);
  EXPECT_EQ(v, 1);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstUpdate) {
  Transform* t = NewTransform();
  bool done = false;
  Tween::Move(t, {2, 0, 0}, 0)->OnComplete([&] { done = true; });
  // Even a zero duration never completes inside the call that creates it, so a callback chained
  // afterwards is not missed.
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(t->position(), Vector3(2, 0, 0));
}

}  // namespace

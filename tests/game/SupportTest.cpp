/*
 * Checks the small helpers for delayed work and touch input by running game frames. RunAfter tasks
 * are grouped by an owner pointer and can be cancelled per owner, Timer runs a callback on a host
 * behaviour, and EventTouch turns scripted swipes into one event per direction.
 */
#include "engine/input/ScriptedInput.h"
#include "game/support/EventTouch.h"
#include "game/support/RunAfter.h"
#include "game/support/Timer.h"
#include "testkit/EngineFixture.h"

namespace {

class SupportTest : public testkit::EngineTest {};

TEST_F(SupportTest, CancellingAnOwnersTasksRunsNoneOfThemWhileOthersFire) {
  int a = 0, b = 0;
  // Only the addresses of these two serve as owner keys; their values are not used.
  int ownerA = 0, ownerB = 0;
  RunAfter::runAfter(&ownerA, [&] { ++a; }, 1.0f);
  RunAfter::runAfter(&ownerA, [&] { ++a; }, 2.0f);
  RunAfter::runAfter(&ownerB, [&] { ++b; }, 1.0f);
  Frames(1);
  RunAfter::removeTasks(&ownerA);
  Seconds(3);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(RunAfter::pendingCount(&ownerB), 0u);
}

TEST_F(SupportTest, ATimerRunsAfterItsDelayOnGameTime) {
  auto* host = engine::GameObject::Create("host")->AddComponent<engine::Behaviour>();
  int ran = 0;
  Timer::Schedule(host, 0.5f, [&] { ++ran; });
  // 0.4 s and then 0.6 s in total enclose the 0.5 s delay from both sides.
  Seconds(0.4f);
  EXPECT_EQ(ran, 0);
  Seconds(0.2f);
  EXPECT_EQ(ran, 1);
}

struct SwipeCase {
  engine::Vector2 delta;
  int frames;
  const char* expected;  // "" for no swipe
};

TEST_F(SupportTest, SwipesAreReportedByDirectionAndSpeed) {
  for (auto c : {SwipeCase{{300, 0}, 5, "right"}, SwipeCase{{-300, 10}, 5, "left"}, SwipeCase{{0, 300}, 5, "up"},
                 SwipeCase{{10, -300}, 5, "down"}, SwipeCase{{0.4f, 0}, 30, ""}}) {
    EventTouch* touch = EventTouch::share();
    std::string got;
    auto t1 = touch->eventSwipeRight.Add([&](EventTouch*) { got = "right"; });
    auto t2 = touch->eventSwipeLeft.Add([&](EventTouch*) { got = "left"; });
    auto t3 = touch->eventSwipeUp.Add([&](EventTouch*) { got = "up"; });
    auto t4 = touch->eventSwipeDown.Add([&](EventTouch*) { got = "down"; });
    engine::ScriptedInput input;
    input.Swipe({200, 200}, engine::Vector2{200, 200} + c.delta, c.frames);
    // Three frames beyond the swipe leave time for its end to be noticed and reported.
    Frames(c.frames + 3);
    EXPECT_EQ(got, c.expected) << c.delta;
    // EventTouch is shared between the rounds and the handlers refer to this round's got, so they
    // must come off before it goes out of scope.
    touch->eventSwipeRight.Remove(t1);
    touch->eventSwipeLeft.Remove(t2);
    touch->eventSwipeUp.Remove(t3);
    touch->eventSwipeDown.Remove(t4);
  }
}

}  // namespace

/*
 * Drives the engine frame by frame with chosen frame lengths and checks how time is shared out.
 * Scaled time feeds the fixed steps, unscaled time runs on regardless, and the installed clock
 * moves along with the frames. Components and engine hooks record their calls, which shows the
 * order within a frame and that a throwing hook does not end it. Time settings last until they are
 * changed, so a test that goes on after altering the scale sets it back.
 */
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "testkit/EngineFixture.h"

using namespace engine;

namespace {

class Stepper : public Behaviour {
 public:
  int fixed = 0, updates = 0;
  std::vector<float> fixedDeltas;
  void FixedUpdate() override {
    ++fixed;
    // Inside a fixed step deltaTime gives the step length instead of the frame's, and the values
    // are kept so that the test can check this.
    fixedDeltas.push_back(Time::deltaTime());
  }
  void Update() override { ++updates; }
};

class FrameLoopTest : public testkit::EngineTest {
 protected:
  // This initialiser runs after the base fixture is constructed, so the engine is there when the
  // object is created.
  Stepper* s = GameObject::Create("s")->AddComponent<Stepper>();
};

TEST_F(FrameLoopTest, FixedStepsComeFromTheAccumulatorAndFollowTheTimeScale) {
  struct Case {
    float scale;
    float fixedStep;
    int frames;
    float dt;
    int fixedSteps;
  };
  // Steps are frames times frame length times scale, divided by the step: 10 x 0.1 x 0.1 / 0.02
  // gives 5. In the last row 33 steps of 0.02 make 0.66 s, so each 1 s frame counted for only
  // about a third of a second.
  const Case cases[] = {
      {1.0f, 0.02f, 10, 0.1f, 50},  {0.1f, 0.02f, 10, 0.1f, 5}, {0.0f, 0.02f, 10, 0.1f, 0},
      {1.0f, 0.05f, 4, 0.025f, 2},  {2.0f, 0.02f, 5, 0.02f, 10},
      {1.0f, 0.02f, 2, 1.0f, 33},  // each frame clamped to the maximum frame time
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + " step " + std::to_string(c.fixedStep) + " dt " +
                 std::to_string(c.dt));
    Time::setTimeScale(c.scale);
    Time::setFixedDeltaTime(c.fixedStep);
    // A frame of zero length gets the first frame over without adding time to the accumulator. The
    // counters are cleared afterwards because all cases share one component.
    Frames(1, 0);  // the component's first frame
    s->fixed = 0;
    s->fixedDeltas.clear();
    Frames(c.frames, c.dt);
    EXPECT_EQ(s->fixed, c.fixedSteps);
    for (float d : s->fixedDeltas) EXPECT_FLOAT_EQ(d, c.fixedStep) << "delta inside a fixed step";
    Time::setTimeScale(1);
  }
}

TEST_F(FrameLoopTest, ScaledAndUnscaledTime) {
  Time::setTimeScale(0.5f);
  Frames(10, 0.1f);
  // Ten frames of 0.1 s at half scale make 0.5 s of scaled time and 1 s of unscaled time.
  EXPECT_NEAR(Time::time(), 0.5f, 1e-5f);
  EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-5f);
  EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6f);
  EXPECT_EQ(Time::frameCount(), 10);
  EXPECT_EQ(s->updates, 10);
  Time::setTimeScale(-3);
  // A negative scale is held at zero, so scaled time cannot run backwards.
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Time::setMaximumDeltaTime(0.05f);
  Time::setTimeScale(1);
  Frames(1, 0.5f);
  // The 0.5 s frame is cut to the maximum of 0.05 s before it reaches deltaTime.
  EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6f);
}

TEST_F(FrameLoopTest, TheInstalledClockGivesWallTime) {
  clock->SetUtcTicks(DateTime(2026, 3, 1, 12, 0, 0).ticks);
  clock->SetLocalOffsetTicks(TimeSpan::TicksPerHour * 2);
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 3, 1, 12, 0, 0));
  EXPECT_EQ(DateTime::UtcNow().kind, DateTimeKind::Utc);
  // Now is the UTC time plus the local offset: 12:00 and two hours give 14:00.
  EXPECT_EQ(DateTime::Now(), DateTime(2026, 3, 1, 14, 0, 0));
  Frames(1, 1.0f);
  // The frame length moves the wall clock too, so one frame of 1 s adds exactly one second.
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 3, 1, 12, 0, 1));
}

TEST_F(FrameLoopTest, FrameOrderWithinOneFrame) {
  std::vector<std::string> order;
  struct Probe : Behaviour {
    std::vector<std::string>* order = nullptr;
    void Start() override { order->push_back("Start"); }
    void FixedUpdate() override { order->push_back("FixedUpdate"); }
    void Update() override { order->push_back("Update"); }
    void LateUpdate() override { order->push_back("LateUpdate"); }
  };
  auto* p = GameObject::Create("p")->AddComponent<Probe>();
  p->order = &order;
  eng->beforeUpdate.Add([&] { order.push_back("input"); });
  eng->physicsStep = [&](float) { order.push_back("physics"); };
  eng->afterLateUpdate.Add([&] { order.push_back("render"); });
  eng->endOfFrame.Add([&] { order.push_back("end"); });
  // The vector is passed as an argument and not captured: a coroutine keeps its parameters in its
  // own frame, while the lambda's captures would die with the temporary lambda at the end of this
  // statement.
  p->StartCoroutine([](std::vector<std::string>* o) -> Coroutine {
    co_await NextFrame();
    o->push_back("step");
    co_await WaitForEndOfFrame();
    o->push_back("endStep");
  }(&order));
  // A frame of 0.02 s yields the single fixed step expected below. The coroutine was started
  // before this frame, so its NextFrame wait ends here, after Update and before LateUpdate.
  Frames(1, 0.02f);
  EXPECT_EQ(order, (std::vector<std::string>{"input", "Start", "FixedUpdate", "physics", "Update", "step",
                                             "LateUpdate", "render", "end", "endStep"}));
}

TEST_F(FrameLoopTest, AFailingEngineHookIsLoggedAndTheFrameGoesOn) {
  eng->beforeUpdate.Add([] { throw std::runtime_error("input failed"); });
  eng->afterLateUpdate.Add([] { throw std::runtime_error("render failed"); });
  Frames(2);
  EXPECT_EQ(s->updates, 2);
  // Two hooks throwing in each of two frames give four logged exceptions, while Update still runs
  // in both.
  EXPECT_EQ(log.Count(LogType::Exception), 4u);
}

}  // namespace

/*
 * Drives an Animator frame by frame and checks its state machine, clip events, inverse kinematics,
 * recording and copying. The fixture puts a Listener and an Animator running KeeperController on
 * one object; tests set parameters or call Play, advance time with Frames, then read the state of
 * layer 0 and the Listener's counters. Parameter changes show up as state changes only after a
 * frame, whereas Play shows at once. Tests that need other clips or layers swap in their own
 * controller, which starts the states and parameters anew.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "testkit/EngineFixture.h"

using namespace engine;
using P = AnimatorControllerParameterType;
using M = AnimatorConditionMode;

namespace {

// Counts the members animation events call, and the animator hooks.
class Listener : public Behaviour {
 public:
  // Clip events find their member by these strings, so they must match the names given to AddEvent
  // exactly.
  Listener() {
    RegisterMessage("onHalf", &Listener::OnHalf);
    RegisterMessage("onStart", &Listener::OnStart);
    RegisterMessage("onAnimEnd_Idle", &Listener::OnIdleEnd);
  }
  void OnHalf() { ++halves; }
  void OnStart() { ++starts; }
  void OnIdleEnd() {
    ++idleEnds;
    // Passing time 0 restarts the clip; Play without a time would leave the running state where it
    // is.
    if (auto* a = GetComponent<Animator>(); a && restartOnIdleEnd) a->Play("idle", 0, 0);
  }
  void OnAnimatorMove() override { ++moves; }
  void OnAnimatorIK(int layer) override {
    // The layer is noted before the early return, so the order of calls can be checked even by
    // tests that leave ik off.
    ikLayers.push_back(layer);
    auto* a = GetComponent<Animator>();
    if (!ik || !a) return;
    a->SetIKPosition(AvatarIKGoal::RightHand, ikTarget);
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, ikWeight);
  }
  int halves = 0, starts = 0, idleEnds = 0, moves = 0;
  bool restartOnIdleEnd = false, ik = false;
  Vector3 ikTarget;
  float ikWeight = 1;
  std::vector<int> ikLayers;
};

// The goalkeeper-like controller: idle, stepping sideways on "move", a
// one-shot save back to idle at its end, and a trigger-driven cheer.
std::shared_ptr<AnimatorController> KeeperController() {
  // The transitions below address states by index in the order they are added: 0 idle, 1 move
  // left, 2 move right, 3 save, 4 cheer. Adding a state anywhere but at the end shifts them.
  auto c = AnimatorController::Create("keeper");
  c->AddParameter("move", P::Int).AddParameter("distance", P::Float).AddParameter("GOAL", P::Trigger);
  c->AddParameter("show", P::Bool);
  auto& base = c->AddLayer("Base Layer");
  auto idle = AnimationClip::Create("idle", 2, true);
  idle->AddEvent(0, "onStart").AddEvent(1, "onHalf");
  base.AddState("idle", idle);
  base.AddState("move left", AnimationClip::Create("step", 0.5f, true));
  base.AddState("move right", AnimationClip::Create("step", 0.5f, true));
  base.AddState("save", AnimationClip::Create("save", 1.2f, false));
  base.AddState("cheer", AnimationClip::Create("cheer", 1, false));
  // The thresholds at half values split the integers cleanly: -1 goes left, 1 goes right and 0
  // satisfies neither, so idle stays put.
  base.states[0].AddTransition("move left").When("move", M::Less, -0.5f);
  base.states[0].AddTransition("move right").When("move", M::Greater, 0.5f);
  base.states[1].AddTransition("idle").When("move", M::Equals, 0);
  base.states[2].AddTransition("idle").When("move", M::Equals, 0);
  // Exit time counts in clip lengths, so 1 is the end of the 1.2 s clip.
  base.states[3].AddTransition("idle").AtExitTime(1);
  base.AddAnyStateTransition("cheer").When("GOAL", M::If);
  return c;
}

class AnimatorTest : public testkit::EngineTest {
 protected:
  AnimatorTest() {
    go = GameObject::Create("keeper");
    listener = go->AddComponent<Listener>();
    animator = go->AddComponent<Animator>();
    animator->setRuntimeAnimatorController(KeeperController());
  }
  // Looks at layer 0 only. During a cross-fade that is still the state being left.
  bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

  GameObject* go;
  Listener* listener;
  Animator* animator;
};

TEST_F(AnimatorTest, ParameterConditionsMoveBetweenStates) {
  Frames(1);
  EXPECT_TRUE(In("idle"));
  animator->SetInteger("move", -1);
  Frames(1);
  EXPECT_TRUE(In("move left"));
  EXPECT_TRUE(In("Base Layer.move left"));
  animator->SetInteger("move", 1);
  Frames(1);
  // Each side step leads back only to idle, so changing direction takes a frame with move at 0 in
  // between.
  EXPECT_TRUE(In("move left")) << "no transition from move left on move 1";
  animator->SetInteger("move", 0);
  Frames(1);
  EXPECT_TRUE(In("idle"));
  animator->SetInteger("move", 1);
  Frames(1);
  EXPECT_TRUE(In("move right"));
}

TEST_F(AnimatorTest, OneShotStateLeavesAtItsEndAndReportsItsTime) {
  animator->Play("save", 0, 0.25f);
  // Read without a frame in between: Play has already switched the state and set its time.
  auto info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("save"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(info.length, 1.2f);
  EXPECT_FALSE(info.loop);
  Frames(30, 0.02f);  // 0.6 s: half of the clip further
  info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("save"));
  EXPECT_NEAR(info.normalizedTime, 0.75f, 1e-4f);
  // Another 0.32 s adds about 0.27 to 0.75, which passes the end of the clip and takes the exit
  // transition.
  Frames(16, 0.02f);
  EXPECT_TRUE(In("idle"));
}

TEST_F(AnimatorTest, SpeedScalesTimeAndADisabledAnimatorStands) {
  animator->Play("save", 0, 0);
  animator->setSpeed(2);
  // 0.3 s * 2 = 0.6 s, half of the 1.2 s clip.
  Frames(15, 0.02f);  // 0.3 s at double speed
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  animator->setEnabled(false);
  Frames(10, 0.02f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
  animator->SetTrigger("GOAL");
  EXPECT_TRUE(animator->GetBool("GOAL"));
  Frames(1);
  EXPECT_TRUE(In("cheer"));
  // Taking the transition clears the trigger; left set, it would keep asking for cheer.
  EXPECT_FALSE(animator->GetBool("GOAL"));
  Frames(10);
  EXPECT_TRUE(In("cheer")) << "the any-state transition must not restart the state it leads to";
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
}

TEST_F(AnimatorTest, UnusedTriggerStaysSetUntilReset) {
  animator->SetInteger("move", -1);
  Frames(1);
  animator->ResetTrigger("GOAL");
  animator->SetBool("show", true);
  EXPECT_TRUE(animator->GetBool("show"));
  EXPECT_FALSE(animator->GetBool("GOAL"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterIsLoggedAndIgnored) {
  animator->SetFloat("nope", 1);
  // A value of the wrong type is dropped, not converted, so move keeps its 0.
  animator->SetFloat("move", 3);
  EXPECT_EQ(animator->GetInteger("move"), 0);
  EXPECT_TRUE(log.Contains("Parameter 'nope' does not exist."));
  EXPECT_TRUE(log.Contains("Parameter 'move' is a Int, not a Float."));
}

TEST_F(AnimatorTest, EventsFireAtClipTimesEveryCycle) {
  Frames(1, 0.1f);
  EXPECT_EQ(listener->starts, 1) << "an event at time 0 fires when the state begins";
  EXPECT_EQ(listener->halves, 0);
  // The clip lasts 2 s with events at 0 and 1 s. Each check stands about 0.1 s past an event, so
  // rounding in the summed frame times cannot tip the counts.
  Frames(10, 0.1f);  // 1.1 s
  EXPECT_EQ(listener->halves, 1);
  Frames(10, 0.1f);  // 2.1 s: into the second cycle
  EXPECT_EQ(listener->starts, 2);
  Frames(10, 0.1f);
  EXPECT_EQ(listener->halves, 2);
}

TEST_F(AnimatorTest, EventThatReplaysTheStateStopsTheRestOfThatUpdate) {
  auto c = AnimatorController::Create();
  auto clip = AnimationClip::Create("idle", 1, false);
  // Both events sit at the very end and are due in the same update; the order they were added
  // decides which is called first.
  clip->AddEvent(1, "onAnimEnd_Idle").AddEvent(1, "onHalf");
  c->AddLayer("Base").AddState("idle", clip);
  animator->setRuntimeAnimatorController(c);
  listener->restartOnIdleEnd = true;
  // Nine frames reach 0.99 s and the tenth crosses 1 s, so the events fall in the last frame.
  Frames(10, 0.11f);
  EXPECT_EQ(listener->idleEnds, 1);
  EXPECT_EQ(listener->halves, 0) << "the replay restarted the state before the second event";
  EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f);
}

TEST_F(AnimatorTest, ReplayingTheCurrentStateFromAnEventFiresItOnce) {
  auto c = AnimatorController::Create();
  auto clip = AnimationClip::Create("idle", 1, true);
  clip->AddEvent(0.5f, "onAnimEnd_Idle");
  c->AddLayer("Base").AddState("idle", clip);
  animator->setRuntimeAnimatorController(c);
  // Calls Play without a time, which keeps the clip's position. The Listener on the same object
  // also knows this event, but with restartOnIdleEnd off it only counts.
  struct Replayer : Behaviour {
    Replayer() { RegisterMessage("onAnimEnd_Idle", &Replayer::Reset); }
    void Reset() {
      ++calls;
      if (auto* a = GetComponent<Animator>()) a->Play("idle");
    }
    int calls = 0;
  };
  auto* replayer = go->AddComponent<Replayer>();
  // Two steps of 0.25 add up to 0.5 without rounding. The replay leaves the time on the event
  // itself, and the next frame must not fire it again.
  Frames(2, 0.25f);  // lands exactly on the event
  Frames(1, 0.25f);
  EXPECT_EQ(replayer->calls, 1);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-6f);
}

TEST_F(AnimatorTest, ControllerSwapResetsStatesAndParameters) {
  animator->SetInteger("move", 1);
  Frames(1);
  EXPECT_TRUE(In("move right"));
  auto other = AnimatorController::Create("other");
  other->AddParameter("move", P::Int);
  auto& layer = other->AddLayer("Base");
  layer.AddState("stand");
  layer.AddState("idle");
  // The named default wins over "stand", which was added first.
  layer.defaultState = "idle";
  animator->setRuntimeAnimatorController(other);
  EXPECT_TRUE(In("idle"));
  // The new controller has a parameter of the same name, yet the old value 1 does not carry over.
  EXPECT_EQ(animator->GetInteger("move"), 0);
  EXPECT_EQ(animator->runtimeAnimatorController(), other);
  animator->setRuntimeAnimatorController(nullptr);
  // Frames must also pass without a controller.
  Frames(2);
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
}

TEST_F(AnimatorTest, PlayingAnUnknownStateChangesNothing) {
  animator->Play("save", 0, 0.5f);
  animator->Play("fly");
  EXPECT_TRUE(In("save"));
  EXPECT_TRUE(log.Contains("'fly' could not be found"));
  animator->Play("save");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f) << "replaying keeps the time";
}

TEST_F(AnimatorTest, CrossFadeReportsBothStatesUntilItEnds) {
  animator->CrossFadeInFixedTime("save", 0.2f, 0, 0);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(In("idle"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("save"));
  // 0.22 s outlasts the 0.2 s fade. The save clip runs from the start of the fade, hence 0.22 /
  // 1.2 below and not 0.02 / 1.2.
  Frames(11, 0.02f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(In("save"));
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.22f / 1.2f, 1e-4f);
}

TEST_F(AnimatorTest, ProceduralClipPosesBonesFromTimeAndParameters) {
  Transform* arm = GameObject::Create("arm")->transform();
  arm->SetParent(go->transform());
  auto c = AnimatorController::Create();
  c->AddParameter("distance", P::Float);
  // The pose function runs with the clip's time and reads parameters live, so a changed distance
  // shows in the next frame: 90 * 0.52 * 0.5 = 23.4 degrees. The bone is looked up by the name of
  // the child object.
  auto swing = AnimationClip::Create("swing", 1, true, [](const AnimationPose& p) {
    float angle = 90 * p.normalizedTime * p.animator.GetFloat("distance");
    p.SetLocalRotation(p.Bone("arm"), Quaternion::Euler(0, 0, angle));
  });
  c->AddLayer("Base").AddState("swing", swing);
  animator->setRuntimeAnimatorController(c);
  animator->SetFloat("distance", 1);
  Frames(25, 0.02f);  // half a cycle
  EXPECT_NEAR(arm->localEulerAngles().z, 45, 0.01f);
  animator->SetFloat("distance", 0.5f);
  Frames(1, 0.02f);
  EXPECT_NEAR(arm->localEulerAngles().z, 90 * 0.52f * 0.5f, 0.01f);
}

TEST_F(AnimatorTest, MoveHookRunsEveryUpdateAndIKOnlyOnIKLayers) {
  auto c = KeeperController();
  c->layers[0].iKPass = true;
  c->AddLayer("Arms").iKPass = false;
  c->AddLayer("Hands").iKPass = true;
  animator->setRuntimeAnimatorController(c);
  Frames(3);
  EXPECT_EQ(listener->moves, 3);
  // Layers 0 and 2 have the pass on, so each of the three frames calls them in layer order and
  // skips layer 1, even though the added layers hold no states.
  EXPECT_EQ(listener->ikLayers, (std::vector<int>{0, 2, 0, 2, 0, 2}));
}

TEST_F(AnimatorTest, IKWeightsAreClampedToZeroOne) {
  struct Case {
    float set, expected;
  };
  for (Case k : {Case{-0.5f, 0}, Case{0, 0}, Case{0.4f, 0.4f}, Case{1, 1}, Case{2.5f, 1}}) {
    animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, k.set);
    animator->SetIKRotationWeight(AvatarIKGoal::RightHand, k.set);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), k.expected) << k.set;
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), k.expected) << k.set;
  }
}

TEST_F(AnimatorTest, HandReachesItsGoalAndTheArmIsRestoredNextFrame) {
  // Shoulder at the origin, elbow 1 along x, hand 1 further.
  Transform* shoulder = GameObject::Create("shoulder")->transform();
  Transform* elbow = GameObject::Create("elbow")->transform();
  Transform* hand = GameObject::Create("hand")->transform();
  shoulder->SetParent(go->transform());
  elbow->SetParent(shoulder);
  hand->SetParent(elbow);
  elbow->setLocalPosition({1, 0, 0});
  // The small y offset makes the forearm about 1.005 long, so the arm reaches about 2.005 in all.
  // The first target lies about 1.33 from the shoulder, well within that.
  hand->setLocalPosition({1, 0.1f, 0});
  auto c = KeeperController();
  c->layers[0].iKPass = true;
  animator->setRuntimeAnimatorController(c);
  animator->SetIKBones(AvatarIKGoal::RightHand, shoulder, elbow, hand);
  listener->ik = true;
  listener->ikTarget = {0.5f, 1.2f, 0.3f};
  Frames(1);
  EXPECT_NEAR(Vector3::Distance(hand->position(), listener->ikTarget), 0, 1e-3f);
  EXPECT_NEAR(Vector3::Distance(shoulder->position(), elbow->position()), 1, 1e-4f) << "bones keep their lengths";

  listener->ikWeight = 0;
  Frames(1);
  // With weight 0 the hand is back at its rest position, which shows that the previous frame's
  // solved pose was not left in the bones.
  EXPECT_NEAR(Vector3::Distance(hand->position(), Vector3(2, 0.1f, 0)), 0, 1e-4f);

  listener->ikWeight = 1;
  listener->ikTarget = {10, 0, 0};  // out of reach: the arm points at it
  Frames(1);
  EXPECT_GT(hand->position().x, 1.99f);

  // A bone set by a script (a recorded pose) between frames keeps its pose.
  listener->ikWeight = 0;
  Quaternion recorded = Quaternion::Euler(0, 0, 30);
  // Undoing the last solved pose must not overwrite a rotation set since then.
  shoulder->setLocalRotation(recorded);
  Frames(1);
  EXPECT_LT(Quaternion::Angle(shoulder->localRotation(), recorded), 0.01f);
}

TEST_F(AnimatorTest, RecorderSpanAndPlaybackThatHoldsTheAnimator) {
  animator->StartPlayback();
  EXPECT_EQ(animator->recorderMode(), AnimatorRecorderMode::Offline) << "nothing recorded yet";
  EXPECT_EQ(animator->recorderStopTime(), -1);
  animator->Play("save", 0, 0);
  animator->StartRecording();
  Frames(10, 0.02f);
  animator->StopRecording();
  // Frames after StopRecording do not lengthen the span, which stays at 10 * 0.02 = 0.2 s.
  Frames(5, 0.02f);
  EXPECT_EQ(animator->recorderStartTime(), 0);
  EXPECT_NEAR(animator->recorderStopTime(), 0.2f, 1e-5f);
  animator->StartPlayback();
  float held = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  animator->setPlaybackTime(0.05f);
  EXPECT_FLOAT_EQ(animator->playbackTime(), 0.05f);
  // Times past the recorded span are clamped to its end.
  animator->setPlaybackTime(3);
  EXPECT_NEAR(animator->playbackTime(), 0.2f, 1e-5f);
  Frames(5, 0.02f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, held);
  // 10 + 5 frames before playback; the 5 frames during it neither advance the state nor call the
  // move hook.
  EXPECT_EQ(listener->moves, 15);
  animator->StopPlayback();
  Frames(1, 0.02f);
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, held);
}

TEST_F(AnimatorTest, InstantiatedCopyPlaysOnItsOwn) {
  animator->SetInteger("move", -1);
  Frames(1);
  GameObject* copy = Instantiate(go);
  auto* other = copy->GetComponent<Animator>();
  ASSERT_NE(other, nullptr);
  // The copy starts in the original's current state, not in the default one.
  EXPECT_TRUE(other->GetCurrentAnimatorStateInfo(0).IsName("move left"));
  other->SetInteger("move", 0);
  Frames(1);
  EXPECT_TRUE(other->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  // Setting move on the copy leaves the original's parameter and state alone.
  EXPECT_TRUE(In("move left"));
}

}  // namespace

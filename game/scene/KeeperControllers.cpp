/*
 * Builds a pair of animator controllers for each level, with clips whose poses are computed in
 * code: a full one for the keeper and a single-state one for the measuring copy. Both take reach
 * and save length from the same style, so what the copy measures fits what the keeper does. No
 * transition here leads into the two save states; other code has to enter them.
 */
#include "game/scene/KeeperControllers.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "game/scene/KeeperPose.h"

using engine::AnimationClip;
using engine::AnimationPose;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorControllerParameterType;

namespace {

constexpr int kLevels = 14;
// The last index; 0 to 12 are the graded levels.
constexpr int kHumanLevel = 13;
constexpr float kIdleLength = 2;    // a calm sway; its end re-places the keeper
constexpr float kMoveLength = 0.6f;  // one side-step
constexpr float kHoldAfterSave = 2;  // normalised exit time: the landed pose holds one more save length
constexpr float kBackToIdle = 0.25f;

std::shared_ptr<AnimatorController> NewController(const char* name) {
  auto c = AnimatorController::Create(name);
  c->AddParameter("direction", AnimatorControllerParameterType::Float).parameters.back().defaultFloat = 0.5f;
  c->AddParameter("distance", AnimatorControllerParameterType::Float);
  c->AddParameter("height", AnimatorControllerParameterType::Float);
  c->AddParameter("move", AnimatorControllerParameterType::Int);
  return c;
}

KeeperControllers::Controller KeeperFor(const KeeperControllers::Style& style) {
  auto c = NewController("GoalKeeper");
  auto& layer = c->AddLayer("Base Layer");
  layer.iKPass = true;
  auto idle = AnimationClip::Create("idle", kIdleLength, true, [](const AnimationPose& p) { KeeperPose::Idle(p); });
  idle->AddEvent(kIdleLength, "onAnimEnd_Idle");
  auto left = AnimationClip::Create("move left", kMoveLength, true, [](const AnimationPose& p) { KeeperPose::Move(p, 1); });
  auto right =
      AnimationClip::Create("move right", kMoveLength, true, [](const AnimationPose& p) { KeeperPose::Move(p, -1); });
  // The clip's function keeps its own copy of the number, because it runs long after the style
  // passed in by reference is gone.
  float reach = style.reach;
  auto save = AnimationClip::Create("save", style.saveLength, false, [reach](const AnimationPose& p) {
    KeeperPose::Save(p, reach, KeeperPose::SaveExtension(p.normalizedTime));
  });
  auto center = AnimationClip::Create("save center", style.saveLength, false, [](const AnimationPose& p) {
    KeeperPose::SaveCenter(p, KeeperPose::SaveExtension(p.normalizedTime));
  });

  // The two transitions must follow at once: states.back() means idle only until the next state is
  // added.
  layer.AddState("idle", idle);
  // "move" -1 steps towards +x, the keeper's left.
  layer.states.back().AddTransition("move left").When("move", AnimatorConditionMode::Less, -0.5f);
  layer.states.back().AddTransition("move right").When("move", AnimatorConditionMode::Greater, 0.5f);
  // The integer "move" is tested against halves, so -1, 0 and 1 each fall clearly on one side. At
  // 0 both side-steps return to idle, and a jump from -1 to 1 passes through idle as well.
  layer.AddState("move left", left).AddTransition("idle").When("move", AnimatorConditionMode::Greater, -0.5f);
  layer.AddState("move right", right).AddTransition("idle").When("move", AnimatorConditionMode::Less, 0.5f);
  // An exit time of 2 counts clip lengths: a 0.8 s save starts back to idle at 1.6 s, 0.8 s after
  // its clip has ended.
  layer.AddState("save", save).AddTransition("idle").AtExitTime(kHoldAfterSave).Fade(kBackToIdle);
  layer.AddState("save center", center).AddTransition("idle").AtExitTime(kHoldAfterSave).Fade(kBackToIdle);
  layer.defaultState = "idle";
  return c;
}

KeeperControllers::Controller CloneFor(const KeeperControllers::Style& style) {
  auto c = NewController("GoalKeeperClone");
  auto& layer = c->AddLayer("Base Layer");
  float reach = style.reach;
  layer.AddState("save", AnimationClip::Create("save", style.saveLength, false, [reach](const AnimationPose& p) {
    // The extension is held at 1 instead of following the clip's time as the keeper's does, so the
    // copy's hands show the full reach at whatever moment they are measured.
    KeeperPose::Save(p, reach, 1);
  }));
  return c;
}

}  // namespace

KeeperControllers::Style KeeperControllers::StyleOf(int level) {
  // The person-controlled keeper is a middling one.
  if (level >= kHumanLevel) return {0.9f, 0.7f};
  // Levels below 0 count as 0. Level 6 gives skill 0.5, hence reach 0.9 and a 0.7 s save, the same
  // as the person-controlled keeper.
  float skill = static_cast<float>(std::clamp(level, 0, 12)) / 12;
  // A rookie's hands cover 80% of the way to the ball, a top keeper's all
  // of it; the save shortens from 0.8 s to 0.6 s, so strong keepers commit
  // later and are fooled less by curl.
  return {0.8f + 0.2f * skill, 0.8f - 0.2f * skill};
}

KeeperControllers KeeperControllers::ByLevel() {
  KeeperControllers out;
  // The position in each list is the level, so both must be filled in step and in rising order.
  for (int level = 0; level < kLevels; ++level) {
    Style style = StyleOf(level);
    out.keeper.push_back(KeeperFor(style));
    out.clone.push_back(CloneFor(style));
  }
  return out;
}

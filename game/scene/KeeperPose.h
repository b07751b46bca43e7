#pragma once
#include "engine/anim/AnimationClip.h"

// The keeper's procedural poses, as functions of the clip's normalised time
// and the animator's parameters. Bones are found by path under the keeper:
// Hips (torso, head, legs) and per arm three bones from shoulder to hand.
namespace KeeperPose {

inline constexpr const char* kHips = "Hips";
inline constexpr const char* kHead = "Hips/Head";
inline constexpr const char* kLegLeft = "Hips/LegLeft";
inline constexpr const char* kLegRight = "Hips/LegRight";
inline constexpr const char* kArmLeft[3] = {"Hips/ArmLeft1", "Hips/ArmLeft1/ArmLeft2", "Hips/ArmLeft1/ArmLeft2/ArmLeft3"};
inline constexpr const char* kArmRight[3] = {"Hips/ArmRight1", "Hips/ArmRight1/ArmRight2",
                                             "Hips/ArmRight1/ArmRight2/ArmRight3"};

// Model measures: standing hip height, shoulder offset from the hips, and
// the lengths of upper arm and forearm (the hand sits at the forearm's end).
inline constexpr float kHipHeight = 0.95f;
inline constexpr float kShoulderX = 0.22f, kShoulderY = 0.5f;
inline constexpr float kUpperArm = 0.3f, kForearm = 0.28f;

void Idle(const engine::AnimationPose& pose);
// side: +1 steps towards +x (the keeper's left), -1 towards -x.
void Move(const engine::AnimationPose& pose, float side);
// The sideways dive by "direction" and "distance" at "height"; `reach`
// scales how far the leading hand gets (below 1 for weaker keepers) and
// `extension` (0..1) how far into the dive the pose is.
void Save(const engine::AnimationPose& pose, float reach, float extension);
// The dive's extension over the clip: full shortly before its end.
float SaveExtension(float normalizedTime);
// Up or down on the spot for a ball straight at the keeper.
void SaveCenter(const engine::AnimationPose& pose, float extension);

}  // namespace KeeperPose

#include "game/scene/KeeperPose.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/math/Mathf.h"

using engine::Mathf::Deg2Rad;
using engine::Mathf::PI;
using engine::Quaternion;
using engine::Vector3;

namespace KeeperPose {

namespace {

struct Limbs {
  engine::Transform *hips, *legLeft, *legRight, *armLeft[3], *armRight[3];

  explicit Limbs(const engine::AnimationPose& pose)
      : hips(pose.Bone(kHips)), legLeft(pose.Bone(kLegLeft)), legRight(pose.Bone(kLegRight)), armLeft{}, armRight{} {
    for (int i = 0; i < 3; ++i) {
      armLeft[i] = pose.Bone(kArmLeft[i]);
      armRight[i] = pose.Bone(kArmRight[i]);
    }
  }
};

// Every clip sets every bone, so that a state change without a fade leaves
// nothing of the previous pose behind.
void Set(const engine::AnimationPose& pose, Vector3 hips, float hipsRollDeg, Quaternion armLeft, Quaternion armRight,
         float legSpreadDeg) {
  Limbs b(pose);
  pose.SetLocalPosition(b.hips, hips);
  pose.SetLocalRotation(b.hips, Quaternion::Euler(0, 0, hipsRollDeg));
  pose.SetLocalRotation(b.armLeft[0], armLeft);
  pose.SetLocalRotation(b.armRight[0], armRight);
  for (int i = 1; i < 3; ++i) {
    pose.SetLocalRotation(b.armLeft[i], Quaternion::identity());
    pose.SetLocalRotation(b.armRight[i], Quaternion::identity());
  }
  pose.SetLocalRotation(b.legLeft, Quaternion::Euler(0, 0, legSpreadDeg));
  pose.SetLocalRotation(b.legRight, Quaternion::Euler(0, 0, -legSpreadDeg));
}

// Arms held out a little, ready.
constexpr float kReadyArmDeg = 25;

}  // namespace

void Idle(const engine::AnimationPose& pose) {
  float bob = 0.02f * std::sin(2 * PI * pose.normalizedTime);
  Set(pose, {0, kHipHeight - 0.05f + bob, 0}, 0, Quaternion::Euler(0, 0, kReadyArmDeg),
      Quaternion::Euler(0, 0, -kReadyArmDeg), 8);
}

void Move(const engine::AnimationPose& pose, float side) {
  float phase = std::sin(2 * PI * pose.normalizedTime);
  Set(pose, {0, kHipHeight - 0.07f + 0.03f * std::fabs(phase), 0}, -side * 4, Quaternion::Euler(0, 0, kReadyArmDeg),
      Quaternion::Euler(0, 0, -kReadyArmDeg), 8 + 10 * phase * side);
}

float SaveExtension(float normalizedTime) { return std::sin(PI / 2 * engine::Mathf::Clamp01(normalizedTime / 0.9f)); }

void Save(const engine::AnimationPose& pose, float reach, float extension) {
  float direction = pose.animator.GetFloat("direction");
  float distance = pose.animator.GetFloat("distance");
  float height = pose.animator.GetFloat("height");
  float side = direction >= 0.5f ? 1.0f : -1.0f;
  // Where the leading hand ends: as far out as the target (0.4 to 2.4 from
  // the keeper) and as high (0.3 to 1.8), scaled by the keeper's reach.
  float handOut = reach * (0.4f + 2.0f * distance);
  float handUp = 0.3f + 1.5f * height;
  // Low balls are taken lying flat, high ones more upright.
  float roll = (80.0f - 45.0f * height) * Deg2Rad;
  float arm = kShoulderY + kUpperArm + kForearm;
  float handOutOfHips = kShoulderX * std::cos(roll) + arm * std::sin(roll);
  float handUpOfHips = arm * std::cos(roll) - kShoulderX * std::sin(roll);
  Vector3 dived{side * std::max(0.0f, handOut - handOutOfHips), std::max(0.25f, handUp - handUpOfHips), 0};
  Vector3 hips = Vector3::Lerp({0, kHipHeight, 0}, dived, extension);
  // Both arms swing overhead through the diving side.
  Quaternion arms = Quaternion::Euler(0, 0, side * 179 * extension);
  Set(pose, hips, -side * roll * engine::Mathf::Rad2Deg * extension, arms, arms, 10 * extension);
}

void SaveCenter(const engine::AnimationPose& pose, float extension) {
  float direction = pose.animator.GetFloat("direction");
  float height = pose.animator.GetFloat("height");
  // A jump for high balls, a crouch for low ones, arms forward to the ball.
  Vector3 hips{(direction - 0.5f) * 0.8f * extension, kHipHeight + (height - 0.35f) * 0.7f * extension, 0};
  Quaternion arms = Quaternion::Euler((40 + 120 * height) * extension, 0, 0);
  Set(pose, hips, 0, arms, arms, 6 * extension);
}

}  // namespace KeeperPose

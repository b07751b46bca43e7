/*
 * Looks up bones for a pose function, through the animator's cache when root is its own transform,
 * and blends each write from the bone's current local value by weight, ignoring null bones.
 */
#include "engine/Transform.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"

namespace engine {

Transform* AnimationPose::Bone(std::string_view path) const {
  if (root && root == animator.transform()) return animator.FindBone(path);
  return root ? root->Find(std::string(path)) : nullptr;
}

void AnimationPose::SetLocalRotation(Transform* bone, Quaternion rotation) const {
  if (bone) bone->setLocalRotation(Quaternion::Slerp(bone->localRotation(), rotation, weight));
}

void AnimationPose::SetLocalPosition(Transform* bone, Vector3 position) const {
  if (bone) bone->setLocalPosition(Vector3::Lerp(bone->localPosition(), position, weight));
}

}  // namespace engine

/*
 * Bends a two-bone limb towards a target and can take the bend back. Solve records the local
 * rotations before and after its work, and Restore uses both to undo it, so Restore has to run
 * before the next Solve or the bent pose would be saved as the original.
 */
#include "engine/anim/IKChain.h"

#include <algorithm>
#include <cmath>

namespace engine {

void IKChain::Restore() {
  Transform *u = upper.get(), *l = lower.get(), *e = end.get();
  if (hasSaved_ && u && l && e) {
    Transform* bones[] = {u, l, e};
    // Each bone is checked on its own: only one still exactly as Solve left it goes back.
    for (size_t i = 0; i < 3; ++i)
      if (bones[i]->localRotation() == solved_[i]) bones[i]->setLocalRotation(saved_[i]);
  }
  hasSaved_ = false;
}

void IKChain::Solve(Vector3 target, float positionWeight, Quaternion rotation, float rotationWeight) {
  Transform *u = upper.get(), *l = lower.get(), *e = end.get();
  if (!u || !l || !e || (positionWeight <= 0 && rotationWeight <= 0)) return;
  saved_ = {u->localRotation(), l->localRotation(), e->localRotation()};
  hasSaved_ = true;

  if (positionWeight > 0) {
    Vector3 a = u->position(), b = l->position(), c = e->position();
    Vector3 goal = Vector3::Lerp(c, target, positionWeight);
    float l1 = (b - a).magnitude(), l2 = (c - b).magnitude();
    Vector3 toGoal = goal - a;
    float reach = toGoal.magnitude();
    if (l1 > 1e-6f && l2 > 1e-6f && reach > 1e-6f) {
      Vector3 dir = toGoal / reach;
      // Keeps the triangle solvable when the goal is too far or too near; an arm that is too short
      // ends up almost straight.
      float d = std::clamp(reach, std::fabs(l1 - l2) + 1e-5f, l1 + l2 - 1e-5f);
      // Law of cosines for the angle at the upper joint: lengths 3 and 4 with d = 5 give 18 / 30 =
      // 0.6, so the elbow lies 1.8 along dir and 2.4 to the side.
      float cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0f, 1.0f);
      // The elbow stays on the side it bends to now.
      Vector3 side = (b - a) - dir * Vector3::Dot(b - a, dir);
      if (side.sqrMagnitude() < 1e-10f) side = Vector3::Cross(dir, std::fabs(dir.y) < 0.99f ? Vector3::up() : Vector3::right());
      side = side.normalized();
      Vector3 elbow = a + (dir * cosA + side * std::sqrt(1 - cosA * cosA)) * l1;
      u->setRotation(Quaternion::FromToRotation(b - a, elbow - a) * u->rotation());
      Vector3 bNow = l->position(), cNow = e->position();
      l->setRotation(Quaternion::FromToRotation(cNow - bNow, goal - bNow) * l->rotation());
    }
  }
  if (rotationWeight > 0) e->setRotation(Quaternion::Slerp(e->rotation(), rotation, rotationWeight));
  solved_ = {u->localRotation(), l->localRotation(), e->localRotation()};
}

}  // namespace engine

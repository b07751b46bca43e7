/*
 * Aims the object at its target, either at once or by a share of the remaining turn each frame.
 */
#include "game/shooting/SmoothLookAt.h"

#include "engine/Time.h"

void SmoothLookAt::LateUpdate() {
  if (!target) return;
  engine::Vector3 d = target->position() - transform()->position();
  // Two coinciding positions give no direction, so the last rotation stays.
  if (d.sqrMagnitude() < 1e-8f) return;
  engine::Quaternion look = engine::Quaternion::LookRotation(d);
  if (smooth)
    transform()->setRotation(engine::Quaternion::Slerp(transform()->rotation(), look, engine::Time::deltaTime() * damping));
  else
    transform()->setRotation(look);
}

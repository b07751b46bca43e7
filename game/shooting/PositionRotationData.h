/*
 * Copies a transform's pose and can write it back later, to the same transform or another.
 */
#pragma once
#include "engine/Transform.h"

// One bone's recorded pose in world space.
struct PositionRotationData {
  engine::Vector3 pos;
  engine::Quaternion rot;

  PositionRotationData() = default;
  explicit PositionRotationData(const engine::Transform& t) : pos(t.position()), rot(t.rotation()) {}
  // Restore parents before their children, since moving a parent carries its children along.
  void ApplyTo(engine::Transform& t) const {
    t.setPosition(pos);
    t.setRotation(rot);
  }
};

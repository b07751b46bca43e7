#pragma once
#include "engine/GameObject.h"

// Turns its object towards a target every frame after the updates, by
// spherical interpolation at frame time x damping.
class SmoothLookAt final : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  float damping = 6;
  bool smooth = true;
  void LateUpdate() override;
};

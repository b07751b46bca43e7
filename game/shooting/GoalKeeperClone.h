#pragma once
#include "engine/GameObject.h"

// On the keeper's hidden copy: measures how far the copy's hands reach
// sideways in the save pose, which bounds the real keeper's steps.
class GoalKeeperClone final : public engine::Behaviour {
 public:
  static engine::Ref<GoalKeeperClone> share;

  engine::Ref<engine::Transform> _pointLeft, _pointRight;
  float nearDistanceLeft = 0, nearDistanceRight = 0;
  engine::Ref<engine::Transform> cacheTrans;

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;
};

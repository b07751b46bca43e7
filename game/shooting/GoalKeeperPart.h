#pragma once
#include "engine/GameObject.h"

// On a collider of the keeper's body that moves with its own kinematic body
// (hands, torso): passes the ball's contacts on to the keeper above it.
class GoalKeeperPart final : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

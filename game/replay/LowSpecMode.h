#pragma once
#include "engine/GameObject.h"

// Switches costly effects off on devices the application manager does not
// count as high-end: the pitch flag's cloth, the ball's and the keeper's
// shadows, slow motion. Every device counts as high-end, so it never applies.
class LowSpecMode final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> flag;  // carries a cloth simulation
  engine::Ref<engine::GameObject> ball_shadow, goal_keeper_shadow;

  void Start() override;
};

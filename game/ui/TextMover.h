#pragma once
#include "engine/GameObject.h"

// Moves its object with the first touch while that touch moves.
class TextMover final : public engine::Behaviour {
 public:
  float speed = 30;
  void Update() override;
};

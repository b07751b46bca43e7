#pragma once
#include "engine/GameObject.h"
#include "game/shooting/Area.h"

// A goal post: tells the goal decision where the ball touched it.
class Pole final : public engine::Behaviour {
 public:
  Area _myPole = Area::CornerLeft;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

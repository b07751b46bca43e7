#pragma once
#include "engine/GameObject.h"
#include "game/shooting/Area.h"

// Plays the shooting components' sounds through the sound manager.
class SimpleSoundLogic final : public engine::Behaviour {
 public:
  void Start() override;
  void OnDestroy() override;

  void OnShoot();
  void OnBallHitGK();
  void OnFinish(bool isGoal, Area area);
};

/*
 * Declares the component that turns the animator's "move" value into sideways motion.
 */
#pragma once
#include <optional>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "game/shooting/LevelGK.h"

// Applies the keeper's sideways steps at the level's step speed.
class GoalKeeperRootMotion final : public engine::Behaviour {
 public:
  static engine::Ref<GoalKeeperRootMotion> share;

  engine::Ref<engine::Animator> _animator;
  // Empty until the first level event arrives; OnAnimatorMove does nothing before that.
  std::optional<LevelGK> _levelGK;
  float baseSpeed = 0.4f;
  // Switches the steps off without touching the level or the animator.
  bool _shouldMove = true;

  void Awake() override;
  void OnDestroy() override;
  void OnAnimatorMove() override;

 private:
  void OnChangeLevel(LevelGK level, int index);
};

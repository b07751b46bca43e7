/*
 * Keeps a table of keeper levels and switches between them by index through setLevel. Other
 * components follow by subscribing to the static EventChangeLevel, as GoalKeeperRootMotion does,
 * so they need no reference to this object. The two shortcuts, for human control and for going
 * back, use the same setLevel, one with the last index and the other with the index held in
 * _previousLevel.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "game/shooting/LevelGK.h"

// The keeper's 14 levels and their application: timing factor, reach of the
// side dive, animation controllers of keeper and copy, step speed.
class GoalKeeperLevel final : public engine::Behaviour {
 public:
  using Controller = std::shared_ptr<const engine::AnimatorController>;
  static engine::Ref<GoalKeeperLevel> share;
  static engine::Event<LevelGK, int> EventChangeLevel;

  GoalKeeperLevel();

  bool wall = false;
  std::vector<LevelGK> _levels;
  std::vector<Controller> _animatorControllers, _animatorControllerClones;
  float _responsiveIncrease = 0.5f, _moveSpeedIncrease = 0.5f, _flyDistanceIncrease = 0.5f;
  float _responsive = 1, _moveSpeed = 1, _flyDistance = 0.5f;
  engine::Ref<engine::Animator> _animator, _animatorClone;
  Controller _animatorController, _animatorControllerClone;
  int32_t _level = 0, _previousLevel = 0;

  void setLevel(int level);
  // With 14 levels this is 13; an empty list gives -1, which setGKControlByHuman would hand to
  // setLevel.
  int getMaxLevel() const { return static_cast<int>(_levels.size()) - 1; }
  const LevelGK* getLevelGK(int level) const;
  void setGKControlByHuman() { setLevel(getMaxLevel()); }
  void setGKPreviousLevel() { setLevel(_previousLevel); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static void Apply(engine::Animator* animator, const std::vector<Controller>& controllers, int level);
};

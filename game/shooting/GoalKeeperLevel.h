#pragma once
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "game/shooting/LevelGK.h"

// The keeper's 14 levels and their application.
class GoalKeeperLevel final : public engine::Behaviour {
 public:
  static engine::Ref<GoalKeeperLevel> share;
  static engine::Event<LevelGK, int> EventChangeLevel;

  GoalKeeperLevel();

  bool wall = false;
  std::vector<LevelGK> _levels;
  int32_t _level = 0, _previousLevel = 0;

  void setLevel(int level);
  int getMaxLevel() const { return static_cast<int>(_levels.size()) - 1; }
  const LevelGK* getLevelGK(int level) const;

  void Awake() override;
  void OnDestroy() override;
};

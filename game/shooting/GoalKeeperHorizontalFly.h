#pragma once
#include "engine/Event.h"
#include "engine/GameObject.h"

// Sideways stepping of the keeper and the slide of its dive.
class GoalKeeperHorizontalFly final : public engine::Behaviour {
 public:
  static engine::Ref<GoalKeeperHorizontalFly> share;

  bool IsAIControl() const { return _isAIControl; }
  void setIsAIControl(bool on) { _isAIControl = on; }
  void reset() {}

  void Awake() override;
  void OnDestroy() override;

 private:
  bool _isAIControl = true;
};

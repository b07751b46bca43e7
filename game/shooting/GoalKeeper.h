#pragma once
#include "engine/Event.h"
#include "engine/GameObject.h"

// The goalkeeper: placement on the bisector, dive timing and hand guidance.
class GoalKeeper final : public engine::Behaviour {
 public:
  static engine::Ref<GoalKeeper> share;
  static engine::Event<> EventBallHitGK;

  int32_t _isTouchedTheBall = 1;
  bool _isJumped = true;

  void reset();

  void Awake() override;
  void OnDestroy() override;
};

#pragma once
#include <vector>

#include "engine/Event.h"
#include "game/shooting/Shoot.h"

// The ball component of the game scene: the player's ball, which the
// computer can also kick along a generated path.
class ShootAI final : public Shoot {
 public:
  enum class Direction : int32_t { Left = 0, Right = 1, Both = 2 };

  static engine::Ref<ShootAI> shareAI;
  static engine::Event<float> EventChangeCurveRange;

  std::vector<engine::Vector3> _ballPath;
  int32_t _index = 0;
  bool _isShootByAI = false;
  float _curveLevel = 0;
  float _difficulty = 0.5f;
  bool willBeShootByUser = true;
  Direction _shootDirection = Direction::Both;

  void reset() override;
  void reset(float x, float z) override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

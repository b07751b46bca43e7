#pragma once
#include <array>
#include <vector>

#include "engine/Event.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "game/shooting/DataShootAI.h"
#include "game/shooting/MyMultiSelection.h"
#include "game/shooting/Shoot.h"

// The ball component of the game scene: the player's ball, which the
// computer can also kick along a generated curved path towards a post.
class ShootAI final : public Shoot {
 public:
  enum class Direction : int32_t { Left = 0, Right = 1, Both = 2 };

  static engine::Ref<ShootAI> shareAI;
  static engine::Event<float> EventChangeCurveRange;

  std::vector<engine::Vector3> _ballPath;
  int32_t _index = 0;
  bool _isShootByAI = false;
  engine::Ref<MyMultiSelection> _multiSelection;
  float _remainTimeToNextPointZ = 0;
  float yVelocityTarget = 0;
  float angleZY = 0;
  bool _isDown = false;
  bool _isTestShootAI = false;
  float _maxLeft = 0, _maxRight = 0;
  float _curveLevel = 0;
  float _difficulty = 0.5f;
  bool willBeShootByUser = true;
  Direction _shootDirection = Direction::Both;
  std::vector<engine::Vector3> _debugPath;
  float yEnd = 2.36f, yMiddle = 2.8f, xEnd = 3.5f, yExtra = 0.5f;
  engine::Ease easeType = engine::Ease::InOutCubic;
  int32_t slideTest = 6;
  // Curl allowed towards the aimed side, by distance: none from 16.5 units
  // (input 0), where a curling ball would leave the goal, rising to full
  // from 32 units (input 1).
  engine::AnimationCurve _animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  std::array<DataShootAI, 6> dataShootAI{{
      {16.5f, 2.6f, 2.1f, 2.4f, 4.3f, 0.145f, 0.76f},
      {19, 2.8f, 2.2f, 2.4f, 4.3f, 0.145f, 1.5f},
      {21, 2.8f, 2.2f, 2.4f, 4.3f, 0.145f, 1.8f},
      {23, 2.8f, 2.3f, 2.55f, 4.3f, 0.145f, 2.2f},
      {27, 3.0f, 1.8f, 2.6f, 4.3f, 0.145f, 2.6f},
      {35, 3.2f, 1.6f, 2.8f, 4.3f, 0.145f, 2.8f},
  }};

  void shoot(Direction direction, float curveLevel, float difficulty);
  void shoot() { shoot(_shootDirection, _curveLevel, _difficulty); }
  std::vector<engine::Vector3> createPath(Direction direction, float curveLevel, float difficulty,
                                          engine::Vector3 ballPosition);
  // The point of the eased Bezier curve of `points` at depth z, from its
  // slices + 2 samples.
  static engine::Vector3 findPointInPathAtZ(engine::Ease ease, const std::vector<engine::Vector3>& points,
                                            int slices, float z);

  void reset() override;
  void reset(float x, float z) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void followPath();
  void placeMarkers();
};

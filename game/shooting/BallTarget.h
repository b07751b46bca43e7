#pragma once
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/shooting/Area.h"

// Predicts, every physics step of a kick, where the ball will cross the
// goal plane; the keeper dives towards that marker.
class BallTarget final : public engine::Behaviour {
 public:
  static engine::Ref<BallTarget> share;

  engine::Ref<engine::Transform> _ball;
  engine::Ref<engine::Transform> _ballTarget;
  engine::Vector3 _previousPos;
  engine::Ref<engine::Transform> _ballTargetPrevious;
  engine::Ref<engine::Transform> _endPoint;  // a point of the goal plane; its up axis is the normal
  engine::Ref<engine::Rigidbody> _ballRigidBody;
  bool _isShoot = false;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void OnShoot() { _isShoot = true; }
  void OnFinish(bool, Area) { _isShoot = false; }
};

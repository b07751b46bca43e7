/*
 * Declares the keeper's scene references, its tuning values and the state that carries a shot from
 * one callback to the next. Shoot and finish events switch the shot on and off, physics steps
 * compute the values, and the frame and IK callbacks read and refine them.
 */
#pragma once
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "game/shooting/Area.h"
#include "game/shooting/ArmSystem.h"

namespace engine {
// A forward declaration is enough because the collision is only taken by reference here.
struct Collision;
}

// The goalkeeper: placement on the bisector, dive timing, animator
// parameters and hand guidance.
class GoalKeeper final : public engine::Behaviour {
 public:
  GoalKeeper();

  static engine::Ref<GoalKeeper> share;
  static engine::Event<> EventBallHitGK;

  engine::Ref<engine::Transform> _ball;
  engine::Ref<engine::Transform> _ballTarget;
  float _weight = 1;
  engine::Ref<engine::Animator> _animator;
  // Gets the same float parameters as _animator, and the length of its current state sets how
  // early the dive may start.
  engine::Ref<engine::Animator> _animatorSave;
  bool isLook = true;
  engine::AnimationCurve freeHitWeight;
  engine::AnimationCurve distanceWeight;
  engine::AnimationCurve distanceWeight1;
  ArmSystem armLeft, armRight;
  // Raised when the dive starts and lowered by Update once it has read the clip's length.
  bool isShot = false;
  bool useLimb = false, useFBBIK = true;
  bool isEvaluateTarget = true;
  bool updateParams = true;
  float hitWeight = 0;
  // All three are normalized to 0..1 from the target's position, using the ranges below.
  float _height = 0, _distance = 0, _direction = 0;
  float _minDistance = 0.4f, _maxDistance = 2.4f;
  float _minHeight = 0.3f, _maxHeight = 1.8f;
  engine::Ref<engine::Transform> _endPoint, _cachedTrans;
  float _temp = 0, _freeTime = 0.5f, _freeTimeCount = 0;
  // Multiplies the time by which the dive is late, so a larger value starts the clip further in.
  float _predictFactor = 2;
  float _startTime = 0;
  float _delayFactor = 1;
  float _goalKeeperZ = -0.5f;
  bool updateFrame = false;
  float _speedBall = 0;
  engine::Vector3 _previousPos;
  float _deltaPos = 0;
  float _jumpDuration = 1;
  float _timeLeftForBallToReachEndPoint = 0;
  // Starts true so that no dive can begin before the first kick.
  bool _isJumped = true;
  engine::Vector3 posTemp;
  bool _updateDirection = true;
  bool _isShootEnd = true;
  float trueLength = 0;
  // Reads the other way round from its name: 1 until the ball touches the keeper, 0 afterwards, so
  // it can serve as a factor.
  int32_t _isTouchedTheBall = 1;
  std::shared_ptr<engine::Material> _matGK;
  engine::AnimationCurve curveLinear = engine::AnimationCurve::Linear(10, 0, 0, 1);
  // The posts the placement aims between; the goal decision's when unset.
  engine::Ref<engine::Transform> _poleLeft, _poleRight;

  void reset();
  void placeGK();
  // The idle animation's end event.
  void onAnimEnd_Idle();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnAnimatorIK(int layer) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void OnShoot();
  void OnFinishShoot(bool isGoal, Area area);
  void FindSceneObjects();
  void evaluateTarget();
  void updateAnimatorParams();
  void checkDive();
  void SetFloatOnBoth(const char* name, float value);

  // Looked up from _ball when empty; without it the physics step does no work on the target or the
  // dive.
  engine::Ref<engine::Rigidbody> _ballBody;
};

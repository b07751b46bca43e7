/*
 * Declares the sideways motion of the keeper, whose fields pass the result of the distance
 * calculation on to the dive and the drift after it. Changes of control and of fly distance go
 * through setters because these also raise the static events.
 */
#pragma once
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "game/shooting/Area.h"

// The header holds only a reference to the keeper, so the full type is needed in the source file
// alone.
class GoalKeeper;

// Sideways stepping of the keeper towards the predicted crossing point and
// the slide of its dive, bounded by the level's reach.
class GoalKeeperHorizontalFly final : public engine::Behaviour {
 public:
  static engine::Ref<GoalKeeperHorizontalFly> share;
  static engine::Event<float> EventChangeFlyDistance;
  static engine::Event<bool> EventChangeIsAIControl;

  engine::Ref<GoalKeeper> _goalKeeper;
  engine::Ref<engine::Animator> _animator;
  // How far the body may travel in a dive beyond what the hand already reaches.
  float _deltaDistance = 1;
  bool _superGoalKeeper = false;
  bool _isShoot = false;
  engine::AnimationCurve _curve;
  engine::Ref<engine::Transform> _cachedTrans;
  float deltaX = 0, beginX = 0, endX = 0;
  float _postSaveMoveSpeed = 1;
  float _postSaveMoveDuration = 1;
  float _postSaveMoveDurationDeltaTime = 0;
  // Side of the target along x: 1 when it is level with the keeper or at larger x, otherwise -1.
  float _sign = 1;
  // Last frame's value is compared with this frame's to find the end of a save; the third flag
  // stays up until the drift is over or reset.
  bool previousIsSaving = false, isSaving = false, justFinishSaving = false;
  float normalizedTime = 0, valX = 0;

  bool IsAIControl() const { return _isAIControl; }
  void setIsAIControl(bool on);
  void MoveGKToLeft();
  void MoveGKToRight();
  void setFlyDistance(float value);
  void calculateFlyingDistance();
  void reset();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnShoot() { _isShoot = true; }
  void OnFinishShoot(bool, Area) { _isShoot = false; }
  void SetMove(int move);
  void PostSaveSlide();
  engine::Coroutine TakeAIControlAtEndOfFrame();

  bool _isAIControl = true;
};

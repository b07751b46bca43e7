/*
 * Declares the keeper recorder, whose two flags decide what Update does: capture the current pose
 * or show a stored one. A kick starts a fresh recording, so one kick at a time is kept.
 */
#pragma once
#include <vector>

#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "game/shooting/ArmSystem.h"
#include "game/shooting/BoneData.h"

// Records the keeper's motion during a kick and replays it for a debug
// replay.
class GoalKeeperRecord final : public engine::Behaviour {
 public:
  static engine::Ref<GoalKeeperRecord> share;

  bool shouldCapture = false, shouldReplay = false;
  float ballNearLimit = 0;
  engine::Ref<engine::Animator> _animatorGK;
  // Entry i here, in both bone lists and in _deltaTimeRecord belongs to the same frame.
  std::vector<engine::Vector3> positionGK;
  engine::Ref<engine::Transform> _transGK;
  ArmSystem armLeft, armRight;
  std::vector<BoneData> boneLeftRecord, boneRightRecord;
  std::vector<float> _deltaTimeRecord;
  engine::AnimatorStateInfo _currentState;
  float _timer = 0;
  // Next sample to show; _timer is the recorded time of those already shown.
  int32_t _index = 0;

  // Plays back the last recorded kick.
  void replay();
  void EndReplay();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnShoot();
  void OnNewTurn();
  void Capture();
  void PlayFrame();
  engine::Coroutine ResetKeeperAtEndOfFrame();
};

/*
 * Moves the keeper along x in three phases: animated steps while it stands, a slide along a curve
 * during the save, and a short timed drift afterwards. Update picks the phase from the animator
 * state, and calculateFlyingDistance prepares the start, end and drift speed that the later phases
 * use. The shoot event must come first, since steps and dive are computed only during a shot.
 */
#include "game/shooting/GoalKeeperHorizontalFly.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeper.h"
#include "game/shooting/GoalKeeperClone.h"
#include "game/shooting/GoalKeeperLevel.h"
#include "game/shooting/Shoot.h"

engine::Ref<GoalKeeperHorizontalFly> GoalKeeperHorizontalFly::share;
engine::Event<float> GoalKeeperHorizontalFly::EventChangeFlyDistance;
engine::Event<bool> GoalKeeperHorizontalFly::EventChangeIsAIControl;

void GoalKeeperHorizontalFly::Awake() {
  share = this;
  _cachedTrans = transform();
}

void GoalKeeperHorizontalFly::Start() {
  _goalKeeper = GetComponent<GoalKeeper>();
  if (!_goalKeeper) _goalKeeper = GoalKeeper::share;
  _animator = GetComponent<engine::Animator>();
  setFlyDistance(0.5f);
  Shoot::EventShoot.Add(this, &GoalKeeperHorizontalFly::OnShoot);
  GoalDetermine::EventFinishShoot.Add(this, &GoalKeeperHorizontalFly::OnFinishShoot);
  // Taking control is put off to the end of the frame, so listeners that subscribe earlier in that
  // frame still receive the event.
  StartCoroutine(TakeAIControlAtEndOfFrame());
}

void GoalKeeperHorizontalFly::OnDestroy() {
  Shoot::EventShoot.Remove(this, &GoalKeeperHorizontalFly::OnShoot);
  GoalDetermine::EventFinishShoot.Remove(this, &GoalKeeperHorizontalFly::OnFinishShoot);
  if (share.get() == this) share.reset();
}

engine::Coroutine GoalKeeperHorizontalFly::TakeAIControlAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  setIsAIControl(true);
}

void GoalKeeperHorizontalFly::setIsAIControl(bool on) {
  _isAIControl = on;
  if (GoalKeeperLevel* levels = GoalKeeperLevel::share.get()) {
    if (on)
      levels->setGKPreviousLevel();
    else
      levels->setGKControlByHuman();
  }
  EventChangeIsAIControl(on);
}

void GoalKeeperHorizontalFly::SetMove(int move) {
  if (_animator) _animator->SetInteger("move", move);
}

void GoalKeeperHorizontalFly::MoveGKToLeft() { SetMove(-1); }
void GoalKeeperHorizontalFly::MoveGKToRight() { SetMove(1); }

void GoalKeeperHorizontalFly::setFlyDistance(float value) {
  _deltaDistance = value;
  // The event carries a quarter of the value while the full value is kept: 1.2 is announced as
  // 0.3.
  EventChangeFlyDistance(value * 0.25f);
}

void GoalKeeperHorizontalFly::reset() {
  // Clears the time of an interrupted drift, which would otherwise shorten the next one.
  _postSaveMoveDurationDeltaTime = 0;
  justFinishSaving = false;
  _isShoot = false;
  // A keeper reset out of its save pose must not take that as the end of
  // a dive and slide off its new place.
  isSaving = previousIsSaving = false;
}

void GoalKeeperHorizontalFly::calculateFlyingDistance() {
  GoalKeeper* keeper = _goalKeeper.get();
  GoalKeeperClone* clone = GoalKeeperClone::share.get();
  if (!keeper || !keeper->_ballTarget) return;
  float tx = keeper->_ballTarget->position().x, kx = _cachedTrans->position().x;
  _sign = tx >= kx ? 1.0f : -1.0f;
  // The hand on the target's side sets the reach: direction 0 is the side of smaller x and uses
  // the right point. Without the copy the reach is 0.
  float reach = clone ? (keeper->_direction == 0 ? clone->nearDistanceRight : clone->nearDistanceLeft) : 0;
  float gap = std::fabs(tx - kx);
  // The animator's move value has the opposite sign to x, hence the minus. With reach 1 and a fly
  // distance of 1.5, the keeper steps only if the gap exceeds 1.45.
  if (_isAIControl) SetMove(gap > reach + 0.3f * _deltaDistance ? static_cast<int>(-_sign) : 0);
  // The body travels only what the hand cannot cover: gap 3, reach 1 and fly distance 1.5 give 2.5
  // - 1 = 1.5. A gap of 0.4 gives -0.6, so the body moves away from the target to bring the hand
  // onto it.
  deltaX = std::min(gap, reach + _deltaDistance) - reach;
  beginX = kx;
  endX = kx + deltaX * _sign;
  _postSaveMoveSpeed = 2 * deltaX;
}

void GoalKeeperHorizontalFly::Update() {
  if (!_animator) return;
  engine::AnimatorStateInfo state = _animator->GetCurrentAnimatorStateInfo(0);
  bool standing = state.IsName("idle") || state.IsName("move left") || state.IsName("move right");
  if (state.IsName("save")) {
    // The save is tracked after the shot ends too, so that its end starts
    // the slide-out instead of surfacing at the next kick.
    isSaving = true;
    if (_isShoot) {
      normalizedTime = state.normalizedTime;
      // The normal keeper dives to the end point computed while it last stood; this one aims again
      // during the first half of the save.
      if (_superGoalKeeper && normalizedTime < 0.5f) calculateFlyingDistance();
      // The clamp keeps an overshooting curve from carrying the keeper past either end of the
      // slide.
      valX = engine::Mathf::Clamp01(_curve.Evaluate(normalizedTime));
      engine::Vector3 p = _cachedTrans->position();
      p.x = beginX + (endX - beginX) * valX;
      _cachedTrans->setPosition(p);
    }
  } else {
    if (_isShoot && standing) calculateFlyingDistance();
    isSaving = false;
  }
  // Only the change from saving to not saving starts the drift, so it begins once per save.
  if (previousIsSaving && !isSaving) justFinishSaving = true;
  previousIsSaving = isSaving;

  if (!_isShoot && _isAIControl) SetMove(0);
  bool fingerDown = engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0);
  // Under human control the keeper stops stepping as soon as no finger or mouse button is held.
  if (!_isAIControl && standing && !fingerDown) SetMove(0);
  if (justFinishSaving) PostSaveSlide();
}

void GoalKeeperHorizontalFly::PostSaveSlide() {
  engine::Vector3 p = _cachedTrans->position();
  // Scaling by the frame time makes the drift independent of the frame rate: a deltaX of 0.5 gives
  // speed 1, or about one unit over a duration of one second.
  p.x += engine::Time::deltaTime() * _postSaveMoveSpeed * _sign;
  _cachedTrans->setPosition(p);
  _postSaveMoveDurationDeltaTime += engine::Time::deltaTime();
  if (_postSaveMoveDurationDeltaTime < _postSaveMoveDuration) return;
  _postSaveMoveDurationDeltaTime = 0;
  justFinishSaving = false;
  _isShoot = false;
}

/*
 * Shifts the keeper along world x from the animator's move callback, at a speed taken from the
 * level last announced by GoalKeeperLevel. The subscription lasts from Awake to OnDestroy.
 */
#include "game/shooting/GoalKeeperRootMotion.h"

#include "engine/Time.h"
#include "game/shooting/GoalKeeperLevel.h"

engine::Ref<GoalKeeperRootMotion> GoalKeeperRootMotion::share;

void GoalKeeperRootMotion::Awake() {
  share = this;
  _animator = GetComponent<engine::Animator>();
  GoalKeeperLevel::EventChangeLevel.Add(this, &GoalKeeperRootMotion::OnChangeLevel);
}

void GoalKeeperRootMotion::OnDestroy() {
  GoalKeeperLevel::EventChangeLevel.Remove(this, &GoalKeeperRootMotion::OnChangeLevel);
  if (share.get() == this) share.reset();
}

void GoalKeeperRootMotion::OnChangeLevel(LevelGK level, int) { _levelGK = level; }

void GoalKeeperRootMotion::OnAnimatorMove() {
  if (!_levelGK || !_shouldMove || !_animator) return;
  engine::Vector3 p = transform()->position();
  // The sign is flipped, so a positive "move" lowers x: with move 1, level speed 1, base speed 0.4
  // and a 0.02 second frame, x changes by -0.008.
  p.x += _levelGK->_moveSpeed * baseSpeed * engine::Time::deltaTime() * static_cast<float>(-_animator->GetInteger("move"));
  transform()->setPosition(p);
}

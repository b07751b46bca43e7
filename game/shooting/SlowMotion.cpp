/*
 * Lowers the global time scale while the ball of a chosen kick is close to this object, which
 * Awake moves to the origin. OnShoot decides once per kick whether that kick is slowed, and
 * FixedUpdate then applies the scale step by step. The scale is shared by the whole game, so
 * reset, pause and unPause set it as well.
 */
#include "game/shooting/SlowMotion.h"

#include "engine/Time.h"
#include "game/shooting/Shoot.h"

engine::Ref<SlowMotion> SlowMotion::share;

void SlowMotion::Awake() {
  share = this;
  _cachedTrans = transform();
  transform()->setPosition({});
}

void SlowMotion::Start() {
  _mode = "Sometimes";
  Shoot::EventShoot.Add(this, &SlowMotion::OnShoot);
}

void SlowMotion::OnDestroy() {
  Shoot::EventShoot.Remove(this, &SlowMotion::OnShoot);
  if (share.get() == this) share.reset();
}

void SlowMotion::OnShoot() {
  ++_count;
  // Each slowed kick gets the full slow time again: without this, six real
  // seconds of slow motion over a scene's life would end the effect for good.
  _slowMotionTimeCount = 0;
  if (_slowMotionAfterCount == 0) {
    _slowMotion = true;
    _count = 0;
    return;
  }
  // With _slowMotionAfterCount at 4, kicks one to three give 1/4, 2/4 and 3/4, all 0 in integer
  // division. The fourth gives 1 and is slowed, and the remainder below returns the count to 0.
  if (_mode == "Sometimes")
    _slowMotion = _count / _slowMotionAfterCount == 1;
  else
    _slowMotion = _mode == "Always";
  _count %= _slowMotionAfterCount;
}

void SlowMotion::FixedUpdate() {
  engine::Time::setTimeScale(1);
  if (!_slowMotion || !Shoot::share) return;
  // The flag latches: a ball that leaves the range again stays slowed until the time is used up.
  if ((Shoot::share->transform()->position() - _cachedTrans->position()).magnitude() < _slowMotionRange)
    _slowMotionActive = true;
  if (_slowMotionActive && _slowMotionTimeCount < _slowMotionTime) {
    // Dividing turns game time into real time: a step of 0.02 s at scale 0.1 lasts 0.2 real
    // seconds, so about 30 steps fill the 6 seconds.
    _slowMotionTimeCount += engine::Time::fixedDeltaTime() / _slowMotionTimeScale;
    engine::Time::setTimeScale(_slowMotionTimeScale);
  }
}

void SlowMotion::reset() {
  _slowMotionActive = false;
  setEnabled(true);
  engine::Time::setTimeScale(1);
}

void SlowMotion::pause() {
  _currentTimeScale = engine::Time::timeScale();
  engine::Time::setTimeScale(0);
  // While enabled, FixedUpdate begins by setting the scale to 1, which would end the pause.
  setEnabled(false);
}

void SlowMotion::unPause() {
  engine::Time::setTimeScale(_currentTimeScale);
  setEnabled(true);
}

/*
 * Extends the ball's velocity in a straight line to the goal plane at each physics step between a
 * shot and its finish, and puts a marker there. Start and OnDestroy pair the event subscriptions,
 * and share is cleared only if it still points to this object.
 */
#include "game/shooting/BallTarget.h"

#include "engine/math/Mathf.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/Shoot.h"

using engine::Vector3;

engine::Ref<BallTarget> BallTarget::share;

void BallTarget::Awake() { share = this; }

void BallTarget::Start() {
  if (_ball) _ballRigidBody = _ball->GetComponent<engine::Rigidbody>();
  Shoot::EventShoot.Add(this, &BallTarget::OnShoot);
  GoalDetermine::EventFinishShoot.Add(this, &BallTarget::OnFinish);
}

void BallTarget::OnDestroy() {
  Shoot::EventShoot.Remove(this, &BallTarget::OnShoot);
  GoalDetermine::EventFinishShoot.Remove(this, &BallTarget::OnFinish);
  if (share.get() == this) share.reset();
}

void BallTarget::FixedUpdate() {
  if (!_isShoot || !_ballRigidBody || !_ballTarget || !_endPoint) return;
  Vector3 p = _ballRigidBody->position();
  Vector3 v = _ballRigidBody->velocity();
  if (v.sqrMagnitude() <= 0.001f) {
    _ballTarget->setPosition({});
  } else {
    Vector3 d = v.normalized();
    Vector3 n = _endPoint->up();
    Vector3 q = _endPoint->position();
    float dn = Vector3::Dot(d, n);
    if (dn == 0) {
      _ballTarget->setPosition({p.x, p.y, q.z});
    } else {
      // The normal's sign cancels out: from (0, 1, -10) along +z to a plane through the origin
      // with normal -z, -10 / -1 gives 10 and the hit is (0, 1, 0).
      Vector3 hit = p + d * (Vector3::Dot(q - p, n) / dn);
      hit.x = engine::Mathf::Clamp(hit.x, -5.0f, 5.0f);
      hit.y = engine::Mathf::Clamp(hit.y, 0.0f, 3.0f);
      _ballTarget->setPosition(hit);
    }
  }
  _previousPos = p;
  if (_ballTargetPrevious) _ballTargetPrevious->setPosition(p);
}

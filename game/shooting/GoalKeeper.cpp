/*
 * Takes the keeper from its placement through the dive to the hand guidance. During a shot each
 * physics step turns the ball target into normalized values, feeds them to both animators and
 * checks whether the dive is due. The shoot event opens this work and the finish event closes it,
 * while Update reads the animator state to decide which parameters may still change. OnAnimatorIK
 * then draws the hands to the target.
 */
#include "game/shooting/GoalKeeper.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "game/shooting/BallTarget.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeperClone.h"
#include "game/shooting/Shoot.h"

using engine::Mathf::Clamp;
using engine::Vector3;

engine::Ref<GoalKeeper> GoalKeeper::share;
engine::Event<> GoalKeeper::EventBallHitGK;

namespace {
bool IsSaveState(const engine::AnimatorStateInfo& s) { return s.IsName("save") || s.IsName("save center"); }
bool IsStandingState(const engine::AnimatorStateInfo& s) {
  return s.IsName("idle") || s.IsName("move left") || s.IsName("move right");
}
}  // namespace

// The handler is bound under a string, which has to match the name the animation event sends.
GoalKeeper::GoalKeeper() { RegisterMessage("onAnimEnd_Idle", &GoalKeeper::onAnimEnd_Idle); }

void GoalKeeper::Awake() {
  share = this;
  _animator = GetComponent<engine::Animator>();
  _cachedTrans = transform();
}

void GoalKeeper::Start() {
  FindSceneObjects();
  if (_ball) _previousPos = _ball->position();
  _isShootEnd = true;
  Shoot::EventShoot.Add(this, &GoalKeeper::OnShoot);
  GoalDetermine::EventFinishShoot.Add(this, &GoalKeeper::OnFinishShoot);
}

void GoalKeeper::OnDestroy() {
  Shoot::EventShoot.Remove(this, &GoalKeeper::OnShoot);
  GoalDetermine::EventFinishShoot.Remove(this, &GoalKeeper::OnFinishShoot);
  if (share.get() == this) share.reset();
}

// Objects the scene did not wire are taken from the other shooting parts.
void GoalKeeper::FindSceneObjects() {
  // Runs in Start and again at each placement, so a part that was not there the first time is
  // picked up later. Only empty fields are filled, so references wired in the scene win.
  if (!_ball && Shoot::share) _ball = Shoot::share->transform();
  if (!_ballTarget && BallTarget::share) _ballTarget = BallTarget::share->_ballTarget;
  if (!_animatorSave && GoalKeeperClone::share) _animatorSave = GoalKeeperClone::share->GetComponent<engine::Animator>();
  if (GoalDetermine* goal = GoalDetermine::Instance.get()) {
    if (!_poleLeft) _poleLeft = goal->_poleLeft;
    if (!_poleRight) _poleRight = goal->_poleRight;
  }
  if (!_ballBody && _ball) _ballBody = _ball->GetComponent<engine::Rigidbody>();
}

void GoalKeeper::OnShoot() {
  _isJumped = false;
  _isShootEnd = false;
}

void GoalKeeper::OnFinishShoot(bool, Area) { _isShootEnd = true; }

void GoalKeeper::reset() {
  _isTouchedTheBall = 1;
  // Marking the dive as done blocks checkDive until the next kick clears it.
  _isJumped = true;
  if (_animator) _animator->Play("idle");
  placeGK();
}

void GoalKeeper::onAnimEnd_Idle() {
  // The idle loop may end while a kick is in flight; a reset then would
  // cancel the coming dive.
  if (!_isShootEnd) return;
  reset();
}

void GoalKeeper::placeGK() {
  FindSceneObjects();
  if (!_ball || !_poleLeft || !_poleRight) return;
  Vector3 b = _ball->position(), l = _poleLeft->position(), r = _poleRight->position();
  // The bisector from the ball meets the line between the posts at a point that divides it in the
  // ratio of the two distances. With posts at x = -3 and 3, dL = 6 and dR = 3, dx is (3 * -3 + 6 *
  // 3) / 9 = 1, nearer to the closer post.
  float dL = std::hypot(l.x - b.x, l.z - b.z), dR = std::hypot(r.x - b.x, r.z - b.z);
  if (dL + dR <= 1e-5f) return;
  float dx = (dR * l.x + dL * r.x) / (dL + dR), dz = (dR * l.z + dL * r.z) / (dL + dR);
  // A ball level with the goal line has no depth to walk: stand at the line.
  float t = std::fabs(dz - b.z) > 1e-5f ? Clamp((_goalKeeperZ - b.z) / (dz - b.z), 0.0f, 1.0f) : 1.0f;
  // Walks from the ball towards that point until the keeper's depth is reached. With the ball at z
  // = -10, the posts at 0 and a depth of -0.5, t is 0.95; the clamp keeps the keeper between the
  // ball and the post line.
  _cachedTrans->setPosition({b.x + (dx - b.x) * t, 0, b.z + (dz - b.z) * t});
}

void GoalKeeper::Update() {
  if (!_animator) return;
  engine::AnimatorStateInfo state = _animator->GetCurrentAnimatorStateInfo(0);
  if (IsStandingState(state)) {
    updateParams = true;
    _updateDirection = true;
  } else if (IsSaveState(state)) {
    updateParams = true;
    // The side is frozen during a save so that the dive cannot swing over midway; distance and
    // height may still follow the target.
    _updateDirection = false;
    // The length is read once per dive, on the first frame that the save state is current.
    if (isShot) {
      trueLength = state.length;
      isShot = false;
    }
  } else {
    updateParams = false;
    _updateDirection = false;
  }
}

void GoalKeeper::FixedUpdate() {
  if (_isShootEnd) return;
  updateFrame = true;
  if (!_ballTarget || !_ballBody) return;
  if (isEvaluateTarget) evaluateTarget();
  // Once the ball reaches z = 0 the animators keep the last values they were given.
  if (updateParams && _ballBody->position().z < 0) updateAnimatorParams();
  if (!_isJumped) checkDive();
}

void GoalKeeper::evaluateTarget() {
  Vector3 target = _ballTarget->position();
  float dx = target.x - _cachedTrans->position().x;
  // Maps the offset to 0..1 with 0.5 straight ahead: with a minimum distance of 0.4, dx = 0.1
  // gives 0.5 / 0.8 = 0.625, and 0.4 or more gives 1. The next two lines scale likewise, so each
  // maximum must exceed its minimum.
  _direction = (Clamp(dx, -_minDistance, _minDistance) + _minDistance) / (2 * _minDistance);
  _distance = (Clamp(std::fabs(dx), _minDistance, _maxDistance) - _minDistance) / (_maxDistance - _minDistance);
  _height = (Clamp(target.y, _minHeight, _maxHeight) - _minHeight) / (_maxHeight - _minHeight);
}

void GoalKeeper::SetFloatOnBoth(const char* name, float value) {
  _animator->SetFloat(name, value);
  if (_animatorSave) _animatorSave->SetFloat(name, value);
}

void GoalKeeper::updateAnimatorParams() {
  if (!_animator || !_animator->enabled()) return;
  if (_updateDirection) SetFloatOnBoth("direction", _direction);
  SetFloatOnBoth("distance", _distance);
  if (_isTouchedTheBall == 1) SetFloatOnBoth("height", _height);
}

void GoalKeeper::checkDive() {
  _jumpDuration = (_animatorSave ? _animatorSave->GetCurrentAnimatorStateInfo(0).length : 0) * _delayFactor;
  _speedBall = _ballBody->velocity().z;
  // A ball not moving towards the goal has no arrival time, and this also keeps zero out of the
  // division.
  if (_speedBall <= 0) return;
  _timeLeftForBallToReachEndPoint = (_ballTarget->position().z - _ballBody->position().z) / _speedBall;
  if (_timeLeftForBallToReachEndPoint < 0 || _timeLeftForBallToReachEndPoint > _jumpDuration) return;
  // A ball that is already close starts the clip further in. With a duration of 0.7 and 6 units
  // left at speed 12, 0.5 seconds remain and the start is (0.7 - 0.5) * 2 = 0.4.
  _startTime = (_jumpDuration - _timeLeftForBallToReachEndPoint) * _predictFactor;
  _isJumped = true;
  if (_animator) _animator->Play(_distance < 0.1f ? "save center" : "save", 0, _startTime);
  isShot = true;
}

void GoalKeeper::OnAnimatorIK(int) {
  updateFrame = false;
  if (!_animator || !_ballTarget || !_ball) return;
  engine::AnimatorStateInfo state = _animator->GetCurrentAnimatorStateInfo(0);
  Vector3 target = _ballTarget->position();
  float w = 0;
  if (IsSaveState(state) && target.y < 2.5f)
    w = freeHitWeight.Evaluate(state.normalizedTime) * static_cast<float>(_isTouchedTheBall) *
        distanceWeight.Evaluate(std::fabs(target.z - _ball->position().z));
  hitWeight = w;
  _animator->SetIKPosition(engine::AvatarIKGoal::LeftHand, target);
  _animator->SetIKPosition(engine::AvatarIKGoal::RightHand, target);
  // The direction shares the weight between the hands: 0.5 gives both a factor of 1, while 0.75
  // gives the left 1.5 and the right 0.5.
  _animator->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, 2 * _direction * w * _weight);
  _animator->SetIKPositionWeight(engine::AvatarIKGoal::RightHand, 2 * (1 - _direction) * w * _weight);
}

void GoalKeeper::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.tag != "Ball") return;
  _isTouchedTheBall = 0;
  // The touch is recorded at any time, but the event is raised only while the shot is still
  // undecided.
  if (!_isShootEnd) EventBallHitGK();
}

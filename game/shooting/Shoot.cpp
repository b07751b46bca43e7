/*
 * Turns finger movement into a kick and steers the flight until a collision or the goal decision
 * ends it. reset places the ball, turns its parent so that its z axis faces the goal centre at the
 * origin, and announces the new turn. The first swipe that is long enough sets the launch velocity
 * and raises EventShoot; later moves in the same turn add curl. _isShoot says the kick has
 * happened, _isShooting that input and speed holding are active; reset clears the first and leaves
 * the second alone.
 */
#include "game/shooting/Shoot.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "game/GameController.h"
#include "game/shooting/CameraManager.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeper.h"
#include "game/ui/UIController.h"

using engine::Mathf::Rad2Deg;
using engine::Quaternion;
using engine::Vector3;

engine::Ref<Shoot> Shoot::share;
engine::Event<> Shoot::EventShoot;
engine::Event<float> Shoot::EventChangeSpeedZ;
engine::Event<float> Shoot::EventChangeBallZ;
engine::Event<float> Shoot::EventChangeBallX;
engine::Event<float> Shoot::EventChangeBallLimit;
engine::Event<const engine::Collision&> Shoot::EventOnCollisionEnter;
engine::Event<> Shoot::EventDidPrepareNewTurn;

// Registered under this name because reset asks for the call by the same string through Invoke.
Shoot::Shoot() { RegisterMessage("enableEffect", &Shoot::enableEffect); }

Shoot::~Shoot() = default;

void Shoot::Awake() {
  share = this;
  _cachedTrans = transform();
  _isShooting = true;
  if (_ball) _ballParent = _ball->transform()->parent();
  // These replace the values from the header or scene, and must be set before Start makes the
  // first random placement.
  _distanceMaxZ = 30;
  _distanceMinX = -15;
  _distanceMaxX = 15;
}

void Shoot::Start() {
  if (CameraManager::share) _mainCam = CameraManager::share->_cameraMainComponent;
  engine::Time::setMaximumDeltaTime(0.2f);
  engine::Time::setFixedDeltaTime(0.008f);
  _androidFactor = 0.8f;
  orientation = engine::Screen::orientation();
  calculateFactors();
  EventChangeBallLimit(_ballControlLimit);
  reset();
  if (CameraManager::share) CameraManager::share->reset();
  if (GoalKeeper::share) GoalKeeper::share->reset();
  GoalDetermine::EventFinishShoot.Add(this, &Shoot::goalEvent);
  setBall();
}

void Shoot::OnDestroy() {
  // A static event must not call into a destroyed ball.
  GoalDetermine::EventFinishShoot.Remove(this, &Shoot::goalEvent);
  if (share.get() == this) share.reset();
}

void Shoot::calculateFactors() {
  float h = static_cast<float>(engine::Screen::height()), w = static_cast<float>(engine::Screen::width());
  float a = _androidFactor;
  screenHeight = h;
  screenWidth = w;
  // Scales with screen height so that a swipe covers the same share of the screen: at height 960
  // and factor 0.8 it is 80 pixels.
  minDistance = h * 100 * a / 960;
  // Speed per pixel: with the constant 16.32, height 960 and factor 0.8 this is 0.0136, so a 300
  // pixel swipe gives about 4.1 upward.
  factorUp = factorUpConstant / h * a;
  factorDown = factorDownConstant / h * a;
  factorLeftRight = a * factorLeftRightConstant / w;
}

void Shoot::Update() {
  if (_isShooting) UpdatePlayerInput();
}

void Shoot::LateUpdate() {
  if (screenHeight == static_cast<float>(engine::Screen::height())) return;
  orientation = engine::Screen::orientation();
  calculateFactors();
  if (CameraManager::share) CameraManager::share->reset();
}

void Shoot::UpdatePlayerInput() {
  if (!_isShooting) return;
  if (_enableTouch && !_isInTutorial) {
    if (engine::Input::GetMouseButtonDown(0))
      mouseBegin(engine::Input::mousePosition());
    else if (engine::Input::GetMouseButton(0))
      mouseMove(engine::Input::mousePosition());
  }
  if (_isShoot && _ball && _ballParent) {
    Vector3 v = ToKickFrame(_ball->velocity());
    // Overwrites the forward part alone; sideways and vertical speed stay with physics and the
    // curl.
    v.z = _zVelocity;
    _ball->setVelocity(FromKickFrame(v));
  }
}

// The kick frame is the axes of _ballParent, with z towards the goal; callers must have checked
// that _ballParent is set.
Vector3 Shoot::ToKickFrame(Vector3 world) const { return _ballParent->InverseTransformDirection(world); }
Vector3 Shoot::FromKickFrame(Vector3 local) const { return _ballParent->TransformDirection(local); }

void Shoot::mouseBegin(Vector3 pos) {
  if (auto* ui = UIController::Instance.get(); ui && (ui->IsContinueScreenShown() || ui->IsGameOverShown())) return;
  // All three start equal, so the first move is measured from the touch point.
  _prePos = _curPos = beginPos = pos;
}

void Shoot::mouseMove(Vector3 pos) {
  if (auto* ui = UIController::Instance.get(); ui && ui->IsGameOverShown()) return;
  // A finger held still must not replace _prePos, or the last real step would be lost.
  if ((pos - _curPos).sqrMagnitude() < 1e-10f) return;
  _prePos = _curPos;
  _curPos = pos;
  if (!_ball || !_ballParent || !_mainCam) return;

  if (!_isShoot) {
    float dy = pos.y - beginPos.y;
    if (!(dy > 0) || Vector3::Distance(beginPos, pos) < minDistance) return;
    if (!engine::Physics::Raycast(_mainCam->ScreenPointToRay(_curPos), _hit, 100)) return;
    // A ray that hits the ball itself gives no direction to kick in.
    if (_hit.transform() == _cachedTrans.get()) return;
    Vector3 aim = _hit.point;
    // The aim is flattened to the ground because the launch height comes from the swipe length,
    // not from the point hit.
    aim.y = 0;
    Vector3 local = _cachedTrans->InverseTransformPoint(aim);
    Vector3 n = local.magnitude() > 1e-5f ? local.normalized() : Vector3{};
    // An aim with no forward component has no finite sideways speed: no kick.
    if (n.z <= 1e-4f) return;
    if (auto* ui = UIController::Instance.get()) {
      ui->StartReplayRecording();
      ui->DisableAdvanceRewarded();
    }
    _isShoot = true;
    // Angle away from straight ahead: equal x and z parts give 45 degrees, so the sideways speed
    // equals the forward speed.
    float theta = 90.0f - std::atan2(n.z, n.x) * Rad2Deg;
    float side = _zVelocity * std::tan(theta * engine::Mathf::Deg2Rad);
    _ball->setVelocity(FromKickFrame({side, dy * factorUp, _zVelocity}));
    _ball->setAngularVelocity({0, side, 0});
    // Raised after the velocities are set, so subscribers find the ball already moving.
    EventShoot();
    return;
  }

  if (!_canControlBall) return;
  // The ball flies from negative z towards 0. With a limit of 5, curling ends at z -5 and stays
  // off until the next reset.
  if (_cachedTrans->position().z >= -_ballControlLimit) {
    _canControlBall = false;
    return;
  }
  if (GameController::Instance) GameController::Instance->EndFTUE();
  float dx = _curPos.x - _prePos.x, dyMove = _curPos.y - _prePos.y;
  Vector3 v = ToKickFrame(_ball->velocity());
  v.x += dx * factorLeftRight * factorLeftRightMultiply;
  v.y += dyMove * (dyMove > 0 ? factorUp : factorDown);
  _ball->setVelocity(FromKickFrame(v));
  Vector3 w = _ball->angularVelocity();
  w.y += dx * factorLeftRight;
  _ball->setAngularVelocity(w);
}

void Shoot::FixedUpdate() {
  if (!_ball) return;
  ballVelocity = _ball->velocity();
  if (_ballShadow) {
    Vector3 p = _cachedTrans->position();
    _ballShadow->setPosition({p.x, 0.015f, p.z});
  }
}

void Shoot::OnCollisionEnter(const engine::Collision& collision) {
  const std::string& tag = collision.tag;
  if (tag == "Player" || tag == "Obstacle" || tag == "Net" || tag == "Wall") {
    // Also ends the hold on the forward speed, since UpdatePlayerInput returns early from now on.
    _isShooting = false;
    if (tag == "Net" && _ball) _ball->setVelocity(_ball->velocity() / 3.0f);
  }
  EventOnCollisionEnter(collision);
}

void Shoot::reset() {
  float x = engine::Random::Range(_distanceMinX, _distanceMaxX);
  float z = engine::Random::Range(_distanceMinZ, _distanceMaxZ);
  // The ranges are positive distances, so z is negated to put the ball in front of the goal. The
  // call is virtual and reaches ShootAI's override.
  reset(-x, -z);
}

void Shoot::reset(float x, float z) {
  // A zero trail time keeps the jump to the new spot from drawing a streak; enableEffect restores
  // it 0.1 seconds later.
  if (_effect) _effect->setTime(0);
  Invoke("enableEffect", 0.1f);
  _ballPostitionX = x;
  EventChangeBallX(x);
  _ballPostitionZ = z;
  EventChangeBallZ(z);
  _canControlBall = true;
  _isShoot = false;
  if (auto* ui = UIController::Instance.get()) ui->StopReplayRecording();
  if (!_ball || !_ballParent) return;
  _ball->setVelocity({});
  _ball->setAngularVelocity({});
  _ball->transform()->setLocalRotation(Quaternion::identity());
  float m = std::sqrt(x * x + z * z);
  // Yaw towards the origin: a ball at x 0, z -20 gives 0 degrees, one at x 10, z -10 gives -45.
  float yaw = 90.0f - (m > 1e-5f ? std::atan2(-z / m, -x / m) : 0.0f) * Rad2Deg;
  _ballParent->setLocalRotation(Quaternion::Euler(0, yaw, 0));
  // Must follow the parent's rotation, which would otherwise swing the child ball away from this
  // spot.
  _ball->setPosition({x, 0.16f, z});
  if (_ballTarget) {
    Vector3 t = _ballTarget->position();
    _ballTarget->setPosition({0, t.y, t.z});
  }
  float along = std::fabs(_ballParent->InverseTransformPoint(_ball->position()).z);
  // Farther placements fly faster: with 16.5 to 30 units and speeds 18 to 25, a distance of 23.25
  // gives 0.5 and so 21.5. The clamp covers wide spots beyond 30.
  float t = engine::Mathf::Clamp01((along - _distanceMinZ) / (_distanceMaxZ - _distanceMinZ));
  _zVelocity = _speedMin + (_speedMax - _speedMin) * t;
  EventChangeSpeedZ(_zVelocity);
  // Comes last so that subscribers see the finished placement and speed.
  EventDidPrepareNewTurn();
}

void Shoot::setBall() {
  for (auto& e : _effects)
    if (e) e->setEnabled(false);
  if (_effects.size() > 1) _effect = _effects[1];
  if (_effect) _effect->setEnabled(true);
  _speedMax = 25;
}

void Shoot::goalEvent(bool, Area) {
  _isShooting = false;
  _canControlBall = false;
}

void Shoot::disableTouch() { StartCoroutine(DisableTouchAtEndOfFrame()); }

engine::Coroutine Shoot::DisableTouchAtEndOfFrame() {
  // Touches in the current frame still count; the switch takes effect afterwards.
  co_await engine::WaitForEndOfFrame();
  _enableTouch = false;
}

void Shoot::enableEffect() {
  if (_effect) _effect->setTime(1);
}

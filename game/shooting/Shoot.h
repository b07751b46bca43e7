/*
 * Declares the ball that the player kicks, along with the static events through which keeper,
 * recorder and other listeners follow a turn. A placement raises the position events first, then
 * the speed, then EventDidPrepareNewTurn; a kick raises EventShoot. Most tuning values here are
 * starting points that Awake, Start or calculateFactors replace.
 */
#pragma once
#include <vector>

#include "engine/Application.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "game/shooting/Area.h"

namespace engine {
struct Collision;
}

// The ball the player flicks: an upward swipe kicks it towards the point the
// finger reached, later moves curl it while it is far enough from the goal,
// its forward speed is held during the flight, and each placement puts it
// at a random spot for the next turn.
class Shoot : public engine::Behaviour {
 public:
  Shoot();
  ~Shoot() override;

  static engine::Ref<Shoot> share;
  // Raised by a player's swipe and also by ShootAI::shoot.
  static engine::Event<> EventShoot;
  static engine::Event<float> EventChangeSpeedZ;
  static engine::Event<float> EventChangeBallZ;
  static engine::Event<float> EventChangeBallX;
  static engine::Event<float> EventChangeBallLimit;
  static engine::Event<const engine::Collision&> EventOnCollisionEnter;
  static engine::Event<> EventDidPrepareNewTurn;

  // Scene values.
  float _ballControlLimit = 0;
  engine::Ref<engine::Transform> _goalKeeper;
  engine::Ref<engine::Transform> _ballTarget;
  engine::Vector3 beginPos;
  // True from the player's kick until the next reset; a computer kick leaves it false.
  bool _isShoot = false;
  // Shortest swipe in pixels that counts as a kick.
  float minDistance = 100;
  engine::Ref<engine::Rigidbody> _ball;
  float factorUp = 0.012f, factorDown = 0.003f, factorLeftRight = 0.025f;
  float factorLeftRightMultiply = 0.8f;
  // Forward speed of the current turn, recomputed from the distance at each placement.
  float _zVelocity = 24;
  engine::Ref<engine::Camera> _mainCam;
  float factorUpConstant = 16.32f, factorDownConstant = 5.76f, factorLeftRightConstant = 15.04f;
  engine::Ref<engine::Transform> _ballShadow;
  float _androidFactor = 1;
  float _speedMin = 18, _speedMax = 30;
  // Distances from the goal, kept positive; reset needs the maximum to differ from the minimum
  // because it divides by their difference.
  float _distanceMinZ = 16.5f, _distanceMaxZ = 35;
  float _distanceMinX = -25, _distanceMaxX = 25;
  // Cleared by a collision with keeper, obstacle, net or wall and by the goal decision. reset
  // doesn't set it again, so it must be turned on through setIsShooting for the next turn.
  bool _isShooting = true;
  bool _canControlBall = true;
  engine::Ref<engine::Transform> _cachedTrans;
  bool _enableTouch = false;
  // Size used for the current factors; LateUpdate compares the height to notice a change.
  float screenWidth = 0, screenHeight = 0;
  engine::Vector3 _prePos, _curPos;
  engine::ScreenOrientation orientation = engine::ScreenOrientation::Portrait;
  // Read from the ball's parent in Awake; its rotation defines the kick direction.
  engine::Ref<engine::Transform> _ballParent;
  engine::RaycastHit _hit;
  bool _isInTutorial = false;
  engine::Vector3 ballVelocity;
  // Negative in play, because the ball lies on the negative z side of the goal.
  float _ballPostitionZ = -22, _ballPostitionX = 0;
  engine::Ref<engine::TrailRenderer> _effect;
  std::vector<engine::Ref<engine::TrailRenderer>> _effects;

  float BallPositionZ() const { return _ballPostitionZ; }
  float BallPositionX() const { return _ballPostitionX; }
  bool isShooting() const { return _isShooting; }
  void setIsShooting(bool on) { _isShooting = on; }

  virtual void reset();
  // The random reset ends up here, so an override of this one sees both kinds of placement.
  virtual void reset(float x, float z);
  void setBall();
  void goalEvent(bool isGoal, Area area);
  void enableTouch() { _enableTouch = true; }
  // Unlike enableTouch this works with a delay, at the end of the frame.
  void disableTouch();
  void enableEffect();
  void calculateFactors();

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  // Reads the finger and holds the kicked ball's forward speed.
  void UpdatePlayerInput();
  void mouseBegin(engine::Vector3 pos);
  void mouseMove(engine::Vector3 pos);

 private:
  engine::Coroutine DisableTouchAtEndOfFrame();
  engine::Vector3 ToKickFrame(engine::Vector3 world) const;
  engine::Vector3 FromKickFrame(engine::Vector3 local) const;
};

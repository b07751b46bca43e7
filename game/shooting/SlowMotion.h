/*
 * Declares the slow-motion component together with its tuning values and the state that its kick
 * handler and fixed step share.
 */
#pragma once
#include <string>

#include "engine/GameObject.h"

// Slows every fourth kick down as the ball nears the goal.
class SlowMotion final : public engine::Behaviour {
 public:
  static engine::Ref<SlowMotion> share;

  bool _slowMotion = false;
  // Measured from this object's position to the ball's.
  float _slowMotionRange = 3.0f;
  float _slowMotionTimeScale = 0.1f;
  engine::Ref<engine::Transform> _cachedTrans;
  float _slowMotionTime = 6.0f;  // real seconds
  float _slowMotionTimeCount = 0;
  bool _slowMotionActive = false;
  int _count = 0;
  std::string _mode = "Sometimes";
  // 0 slows every kick, whatever _mode says.
  int _slowMotionAfterCount = 4;
  // Saved by pause() for unPause() to put back.
  float _currentTimeScale = 1;

  void reset();
  void pause();
  void unPause();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void OnShoot();
};

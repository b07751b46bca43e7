#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// Tools of a debug scene over the shooting components: each panel shows the
// values it tunes ("00.00" + "m" for lengths and speeds, "0.0000" otherwise)
// and hands its controls' changes to the components.
std::string DebugMetres(float value);  // "05.30m"
std::string DebugValue(float value);   // "0.4000"

// The ball: forward speed, place and control limit, fed by the ball's own
// change events; plays the sound of what the ball hits.
class ShootDebug final : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> speedSlider, zSlider, xSlider, limitSlider;
  engine::Ref<engine::Text> speedText, zText, xText, limitText;

  void Start() override;
  void OnDestroy() override;

  void OnChangeSpeedZ(float value);
  void OnChangeBallZ(float value);
  void OnChangeBallX(float value);
  void OnChangeBallLimit(float value);
  void OnBallHit(const engine::Collision& collision);
};

// The computer shooter: curl range of the last path, curl and difficulty
// levels, direction, the test switch and a kick.
class ShootAIDebug final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> curveRangeText, curveLevelText, difficultyText, directionText;
  engine::Ref<engine::Slider> curveLevelSlider, difficultySlider, directionSlider;
  engine::Ref<engine::Toggle> testToggle;

  void Start() override;
  void OnDestroy() override;
  void OnChangeCurveRange(float value);
  void Kick();
};

// The keeper's level ("Val: ", "lev: ") and the prediction factor.
class GKDebug final : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> levelSlider, predictSlider;
  engine::Ref<engine::Text> valueText, levelText, predictText;

  void Start() override;
};

// The side dive: reach, who controls the keeper, moves and a kick.
class GKHorizontalFlyDebug final : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> reachSlider;
  engine::Ref<engine::Text> reachText;
  engine::Ref<engine::Toggle> aiControlToggle;

  void Start() override;
  void OnDestroy() override;
  void OnChangeIsAIControl(bool on);
  void MoveLeft();
  void MoveRight();
  void Kick();
};

// Replays the keeper's last save with the camera's glide, and stops it.
class RecordDebug final : public engine::Behaviour {
 public:
  void Replay();
  void Stop();
};

// The ball's velocity and spin every frame from a kick to the next turn,
// for such a replay.
class ShootRecord final : public engine::Behaviour {
 public:
  std::vector<engine::Vector3> velocities, spins;
  bool recording = false;

  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  void OnShoot();
  void OnNewTurn();
};

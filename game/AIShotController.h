#pragma once
#include "engine/Coroutine.h"
#include "engine/GameObject.h"

// The computer's turns of a versus match: 2.5 s after each new opponent
// turn it kicks the ball with the computer shooter.
class AIShotController final : public engine::Behaviour {
 public:
  static engine::Ref<AIShotController> Instance;

  float curveLevel = 0;
  float difficultyShootLevel = 0;

  void OnNewTurn();
  void AIShoot();
  engine::Coroutine AIShootRoutine();
  void ResetAI();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::CoroutineHandle pendingShot_;
};

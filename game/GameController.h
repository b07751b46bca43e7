#pragma once
#include "engine/GameObject.h"

enum class GameState : int32_t { SinglePlayer = 0, MultiPlayer = 1 };

// The match controller, as far as the shooting components use it.
class GameController : public engine::Behaviour {
 public:
  static engine::Ref<GameController> Instance;

  GameState gameState = GameState::SinglePlayer;
  engine::Ref<engine::GameObject> FTUE;

  void EndFTUE();
  void Reset(bool shouldRandomNewPos);

  void Awake() override;
  void OnDestroy() override;
};

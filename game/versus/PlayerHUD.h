#pragma once
#include <array>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One side's display in a versus match: flag, name, trophies and a mark per
// round, green for a goal and red for a miss.
class PlayerHUD final : public engine::Behaviour {
 public:
  bool isPlayer = false;  // the player's side rather than the opponent's
  engine::Ref<engine::Image> playerFlag;
  engine::Ref<engine::Text> playerName, playerTrophyCount;
  engine::Ref<engine::GameObject> playerShot1, playerShot2, playerShot3, playerShot4, playerShot5;
  std::array<engine::Ref<engine::GameObject>, 5> playerShots;  // filled from the five fields

  void ResetSocket(engine::GameObject* mark);
  // Marks the match controller's current round.
  void UpdatePlayerShot(bool isGoal);

  void OnEnable() override;
};

#pragma once
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/TeamFlags.h"

class LeaderboardPrefabController;

// One row of the leaderboard screen: a team's medal mark, rank, flag and
// goals this month. It fills itself each time it becomes active.
class LeaderboardEntryPrefab final : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> rankText;
  engine::Ref<engine::TextGraphic> scoreText;
  engine::Ref<engine::Image> flagImage;
  // The row's team by its `Name`; empty for the player's own team. A name,
  // not a place: the shared team list is re-sorted in place.
  std::string wcCountry;
  engine::Ref<LeaderboardPrefabController> leaderboardPrefabController;
  engine::Ref<engine::GameObject> firstPlaceSymbol, secondPlaceSymbol, thirdPlaceSymbol;

  // 999, 1.23K, 12.3K, 123K.
  static std::string GetScoreText(int32_t goals);

  void OnEnable() override;
};

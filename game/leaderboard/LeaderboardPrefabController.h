#pragma once
#include "engine/GameObject.h"
#include "game/TeamFlags.h"
#include "game/leaderboard/LeaderboardEntryPrefab.h"

// The leaderboard screen: one row per team, best first, rebuilt from the
// team table each time the screen becomes active (this month only); a notice
// instead when no goals are loaded.
class LeaderboardPrefabController final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> leaderboardEntryContainer;
  engine::Ref<LeaderboardEntryPrefab> copyPrefab;  // kept inactive
  engine::Ref<engine::GameObject> internetNeededForLeaderboardParticipationPrefab;

  void RefreshLeaderboard();
  // Some team has goals this month.
  static bool ScoresLoaded();
  void InitLeaderboardEntry(TeamFlags::WcCountry& wcCountry);

  void OnEnable() override { RefreshLeaderboard(); }
};

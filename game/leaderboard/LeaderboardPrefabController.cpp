/*
 * Rebuilds the leaderboard screen from the shared team table: old rows go first, then either the
 * connection notice appears or the teams are sorted by goals and given new rows.
 */
#include "game/leaderboard/LeaderboardPrefabController.h"

#include <algorithm>

#include "engine/Log.h"

void LeaderboardPrefabController::RefreshLeaderboard() {
  // The team's reference is the handle to its old row, so the row must be destroyed before
  // InitLeaderboardEntry overwrites that reference.
  for (auto& team : TeamFlags::countries())
    if (team.LeaderboardEntryPrefab) Destroy(team.LeaderboardEntryPrefab->gameObject());
  if (internetNeededForLeaderboardParticipationPrefab) internetNeededForLeaderboardParticipationPrefab->SetActive(false);
  if (!ScoresLoaded()) {
    engine::Debug::LogWarning("No internet connection");
    if (internetNeededForLeaderboardParticipationPrefab) internetNeededForLeaderboardParticipationPrefab->SetActive(true);
    return;
  }
  // The shared list itself takes this order and keeps it: the menu steps
  // through the teams as they stand.
  auto& teams = TeamFlags::countries();
  // Sorting moves the team objects themselves, so a pointer, reference or index kept from before
  // may now mean another team. Teams with equal goals come out in no set order.
  std::sort(teams.begin(), teams.end(), [](const auto& a, const auto& b) { return a.Goals > b.Goals; });
  for (auto& team : teams) InitLeaderboardEntry(team);
}

// There is no separate loaded flag: a single team with a goal above 0 is enough to count as
// loaded.
bool LeaderboardPrefabController::ScoresLoaded() {
  const auto& teams = TeamFlags::countries();
  return std::any_of(teams.begin(), teams.end(), [](const auto& team) { return team.Goals > 0; });
}

void LeaderboardPrefabController::InitLeaderboardEntry(TeamFlags::WcCountry& wcCountry) {
  if (!copyPrefab || !leaderboardEntryContainer) return;
  LeaderboardEntryPrefab* row = engine::Instantiate(copyPrefab.get(), leaderboardEntryContainer->transform());
  if (!row) return;
  // The name must be set before the row is activated, because OnEnable reads it then and takes an
  // empty name for the player's own team.
  row->wcCountry = wcCountry.Name;
  wcCountry.LeaderboardEntryPrefab = row;
  row->gameObject()->SetActive(true);  // fills it
}

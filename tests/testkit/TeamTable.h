#pragma once
#include <algorithm>
#include <cctype>
#include <string>

#include "game/TeamFlags.h"

namespace team_table {

inline std::string Folded(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The shared team table as the game starts with it: no counts, no ranks, no
// rows, and the teams in their fixed order (alphabetical, letter case aside),
// which the leaderboard screen changes.
inline void Reset() {
  auto& teams = TeamFlags::countries();
  std::sort(teams.begin(), teams.end(), [](const auto& a, const auto& b) { return Folded(a.Name) < Folded(b.Name); });
  for (auto& team : teams) {
    team.Goals = team.Rank = team.LastMonthGoals = team.LastMonthRank = 0;
    team.LeaderboardEntryPrefab.reset();
  }
}

}  // namespace team_table

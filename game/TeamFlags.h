#pragma once
#include <string>
#include <vector>

#include "game/WcCountry.h"

// The 44 teams a player can choose, in their fixed order: a team's index
// here is the index stored in the player record.
class TeamFlags {
 public:
  using WcCountry = Project::Kelvara::Script::Utils::WcCountry;

  // Built at the first call; the leaderboard fills the goal and rank fields.
  static std::vector<WcCountry>& countries();
  // The first team of exactly this name (case-sensitive), or nothing.
  static WcCountry* GetWcCountry(const std::string& name);
  // The index of the first team of exactly this name; 0 when there is none.
  static int GetTeamIndex(const std::string& name);
};

#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/assets/Texture2D.h"

class LeaderboardEntryPrefab;

namespace Project::Kelvara::Script::Utils {

// A national team a player can play for. `Name` is the key stored in the
// player record, and names the team's shipped resources.
class WcCountry {
 public:
  WcCountry(std::string name, std::string code, std::string tag);
  WcCountry(std::string name, std::string code);

  std::string Name;
  std::string Code;
  std::shared_ptr<engine::Sprite> Flag;  // empty when the resource is missing
  std::string Tag;                       // localization tag of the shown name
  int32_t Goals = 0;
  int32_t Rank = 0;
  int32_t LastMonthGoals = 0;
  int32_t LastMonthRank = 0;
  // The leaderboard screen's latest row for this team; none until it is shown.
  engine::Ref<::LeaderboardEntryPrefab> LeaderboardEntryPrefab;

  // RFC 3986 percent-encoding of everything but the unreserved characters.
  static std::string EscapeDataString(const std::string& text);
};

}  // namespace Project::Kelvara::Script::Utils

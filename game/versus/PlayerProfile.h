#pragma once
#include <cstdint>
#include <string>

// One side of a versus match: the player's own profile (kept in the
// preferences) or a computer opponent's (kept only for the match).
class PlayerProfile {
 public:
  std::string nickname;
  std::string countryIcon;  // the side's team name
  int32_t trophies = 0;
  bool isPlayer = false;
  int32_t winCount = 0;

  PlayerProfile(std::string nickname, std::string countryIcon, int32_t trophies, bool isPlayer, int32_t winCount);

  // Writes "nickname", "countryIcon", "trophies" and "winCount".
  void SavePlayerProfile() const;

  const std::string& Nickname() const { return nickname; }
  void setNickname(const std::string& value);  // stored
  int32_t WinCount() const { return winCount; }
  void setWinCount(int32_t value);  // stored
  int32_t Trophies() const { return trophies; }
  void setTrophies(int32_t value);  // stored for the player's own profile only
};

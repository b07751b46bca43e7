/*
 * Holds one side's profile and copies it to PlayerPrefs under fixed keys. Construction stores
 * nothing; SavePlayerProfile writes everything but isPlayer, while a setter writes just its own
 * value.
 */
#include "game/versus/PlayerProfile.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using engine::PlayerPrefs;

PlayerProfile::PlayerProfile(std::string nickname_, std::string countryIcon_, int32_t trophies_, bool isPlayer_,
                             int32_t winCount_)
    : nickname(std::move(nickname_)),
      countryIcon(std::move(countryIcon_)),
      trophies(trophies_),
      isPlayer(isPlayer_),
      winCount(winCount_) {}

void PlayerProfile::SavePlayerProfile() const {
  PlayerPrefs::SetString("nickname", nickname);
  PlayerPrefs::SetString("countryIcon", countryIcon);
  PlayerPrefs::SetInt("trophies", trophies);
  PlayerPrefs::SetInt("winCount", winCount);
}

// Writes the preference whatever isPlayer says, so it belongs on the player's own profile;
// setWinCount works the same way.
void PlayerProfile::setNickname(const std::string& value) {
  nickname = value;
  PlayerPrefs::SetString("nickname", value);
}

void PlayerProfile::setWinCount(int32_t value) {
  winCount = value;
  PlayerPrefs::SetInt("winCount", value);
}

void PlayerProfile::setTrophies(int32_t value) {
  trophies = value;
  // An opponent's count must stop here, or it would replace the player's stored trophies.
  if (!isPlayer) return;
  PlayerPrefs::SetInt("trophies", value);
  engine::Debug::Log("trophy count: " + std::to_string(PlayerPrefs::GetInt("trophies")));
}

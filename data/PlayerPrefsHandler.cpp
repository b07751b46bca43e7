/*
 * Reads and writes integer preferences straight through engine::PlayerPrefs, keeping no copy.
 */
#include "data/PlayerPrefsHandler.h"

#include "engine/PlayerPrefs.h"

namespace StandardModule::Utils {

PlayerPrefsHandler& PlayerPrefsHandler::Instance() {
  static PlayerPrefsHandler instance;
  return instance;
}

int PlayerPrefsHandler::GetCustomSavedPlayerPrefValue(const std::string& key) const {
  // A stored -1 cannot be told from an absent key.
  return engine::PlayerPrefs::GetInt(key, -1);
}

void PlayerPrefsHandler::SetCustomSavedPlayerPrefValue(const std::string& key, int value) {
  engine::PlayerPrefs::SetInt(key, value);
}

}  // namespace StandardModule::Utils

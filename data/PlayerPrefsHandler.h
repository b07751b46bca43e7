#pragma once
#include <string>

namespace StandardModule::Utils {

// Integer stored preferences whose absent value reads as -1.
class PlayerPrefsHandler {
 public:
  // Created on first use; main thread only.
  static PlayerPrefsHandler& Instance();

  int GetCustomSavedPlayerPrefValue(const std::string& key) const;
  // Reaches the disk when the preferences are next saved.
  void SetCustomSavedPlayerPrefValue(const std::string& key, int value);
};

}  // namespace StandardModule::Utils

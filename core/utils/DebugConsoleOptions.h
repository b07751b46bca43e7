#pragma once
#include <cstdint>
#include <functional>

// The actions the in-game debug console lists. The player record is
// reached through the two functions the game hands in.
class DebugConsoleOptions {
 public:
  DebugConsoleOptions(std::function<void(int64_t)> setLastSeasonTime, std::function<void()> saveUserData);

  // Makes the next season check treat the season as over.
  void SetLastOpenTimeToLastMonth();

 private:
  std::function<void(int64_t)> setLastSeasonTime_;
  std::function<void()> saveUserData_;
};

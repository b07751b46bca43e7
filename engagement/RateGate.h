#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/DateTime.h"

// Decides when the game may ask the player to rate it. Its state is the
// preferences under "unityrate": how often it was asked, the reference date
// before which it stays shut, the version already rated, and the switch
// that turns asking off for good.
class RateGate {
 public:
  // Reads `minCount` and `version` from the application manager.
  RateGate();

  std::string prefsPrefixe = "unityrate";
  std::optional<std::string> appId;  // the store id of SendToRating; never set
  bool debug = true;                 // the log lines and the disabled test
  int64_t minCount = 0;
  int minDays = 0;
  int askLaterDays = 2;
  std::string version;
  int maxAskLaters = 3;

  // Once remote configuration has set the manager's values.
  void UpdateRateParms();
  // Counts this call (unless disabled or the version was rated) and answers
  // whether the game may ask now.
  bool Check();
  // Postpones: 2 days the first three times, then 7.
  void AskLater();
  void RegisterUserRated();
  void DisableRate();
  void SetFirstDate(engine::DateTime date);
  void Reset();
  void SendToRating();

 private:
  std::string Key(const char* name) const { return prefsPrefixe + name; }
  void StoreReferenceDate(engine::DateTime date);
  engine::DateTime ReferenceDate(const std::string& dateText);
  void Log(const std::string& line) const;
};

#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/JsonMapper.h"

namespace Standardmodules::VxDailyChallenge {

// The daily challenge's settings asset (the shipped JSON "GameSettings"):
// medal thresholds, the solution texts, the first playable date, and the day
// chosen or won in the calendar, which changes as the player plays.
struct GameSettings {
  std::vector<int> calendarRankLevelUp;
  std::string textAssetOneCard, textAssetThreeCards;  // text resources of solution lines
  int startDay = 1, startMonth = 1, startYear = 2019;
  std::vector<std::string> calendarData;
  int calendarGameDay = 0, calendarGameMonth = 0, calendarGameYear = 0;

  static constexpr auto JsonMembers() {
    return std::tuple{jsonmap::member("calendarRankLevelUp", &GameSettings::calendarRankLevelUp),
                      jsonmap::member("textAssetOneCard", &GameSettings::textAssetOneCard),
                      jsonmap::member("textAssetThreeCards", &GameSettings::textAssetThreeCards),
                      jsonmap::member("startDay", &GameSettings::startDay),
                      jsonmap::member("startMonth", &GameSettings::startMonth),
                      jsonmap::member("startYear", &GameSettings::startYear),
                      jsonmap::member("calendarData", &GameSettings::calendarData),
                      jsonmap::member("calendarGameDay", &GameSettings::calendarGameDay),
                      jsonmap::member("calendarGameMonth", &GameSettings::calendarGameMonth),
                      jsonmap::member("calendarGameYear", &GameSettings::calendarGameYear)};
  }

  // Loaded on first use; a missing or unreadable asset is an error and the
  // defaults stand.
  static GameSettings& Instance();
  // Reads the asset again (tests, a new run).
  static void Reload();

  void SetGameDay(int day, int month, int year);
};

}  // namespace Standardmodules::VxDailyChallenge

#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/JsonMapper.h"

namespace Standardmodules::VxDailyChallenge {

// The player's daily-challenge record, saved in the framework's store.
struct DailyChallengeUserInfo {
  int64_t lastShownDailyChallengeTicks = 0;      // game-clock ticks of the current day's first showing; 0: never
  int64_t lastCompletedDailyChallengeTicks = 0;  // when it was completed; 0: not completed
  std::optional<std::map<std::string, std::string>> savedDailyChallenges;  // day key to the game's progress JSON

  static constexpr auto JsonMembers() {
    return std::tuple{
        jsonmap::member("lastShownDailyChallengeTicks", &DailyChallengeUserInfo::lastShownDailyChallengeTicks),
        jsonmap::member("lastCompletedDailyChallengeTicks", &DailyChallengeUserInfo::lastCompletedDailyChallengeTicks),
        jsonmap::member("savedDailyChallenges", &DailyChallengeUserInfo::savedDailyChallenges)};
  }
  bool operator==(const DailyChallengeUserInfo&) const = default;
};

// The reminder settings the game hands over as JSON.
struct NotificationInfo {
  bool notificationEnabled = false;
  std::vector<std::string> notifications;  // reminder messages

  static constexpr auto JsonMembers() {
    return std::tuple{jsonmap::member("notificationEnabled", &NotificationInfo::notificationEnabled),
                      jsonmap::member("notifications", &NotificationInfo::notifications)};
  }
};

// What the game supplies: the challenge itself and the calendar's buttons.
class IDailyChallengeCallbacks {
 public:
  virtual ~IDailyChallengeCallbacks() = default;
  virtual void ShowDailyChallenge(bool isFirstTimePlayingCurrentChallenge,
                                  const std::string& currentDailyChallengeProgress) = 0;
  virtual void DailyChallengeProgressUpdated(const std::string& currentDailyChallengeProgress) = 0;
  virtual void OnPlayClicked() = 0;
  virtual void OnCheckClicked() = 0;
  virtual void OnCloseClicked() = 0;
};

}  // namespace Standardmodules::VxDailyChallenge

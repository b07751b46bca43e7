#pragma once
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engagement/daily/DailyChallengeUserInfo.h"
#include "engine/DateTime.h"

namespace Standardmodules::VxDailyChallenge {

// One challenge per day for a game that supplies it: decides that a new one
// is due (24 hours after the last was first shown), keeps the player's
// progress per day in its save file, reminds the player the next day, and
// marks won days in the calendar.
class DailyChallengeController {
 public:
  static constexpr const char* DAILY_CHALLENGE_NOTIFICATION_TYPE = "DailyChallengeNotification";
  static constexpr double kReminderSeconds = 86400;

  static DailyChallengeController& instance();
  // A new run's controller (tests).
  static void ResetInstance();

  bool isDailyChallengeInit = false;
  std::optional<DailyChallengeUserInfo> userInfo;
  std::shared_ptr<IDailyChallengeCallbacks> callbacks;
  std::optional<NotificationInfo> notificationInfo;
  engine::DateTime currentDailyChallengeDate;  // the day whose challenge is shown

  // `dailyChallengeStr`: the reminder settings as JSON (empty: none).
  void Init(const std::string& dailyChallengeStr, std::shared_ptr<IDailyChallengeCallbacks> gameCallbacks);
  void CheckForTodaysDailyChallenge();
  void SaveCurrentDailyChallengeProgress(const std::string& progressJson);
  void OnDailyChallengeCompleted();
  void OnNewDateSelected(int year, int month, int day);
  // (day, month, year)
  std::tuple<int, int, int> GetCurrentDailyChallengeDate() const;
  static int GetCompletedDays(int month, int year);
  void OnPlayClicked();
  void OnCheckClicked();
  void OnCloseClicked();
  // Debug builds only; otherwise 0 and nothing.
  int64_t GetLastShownDailyChallengeTicks() const;
  void UpdateLastShownDailyChallengeTicks(int64_t ticks);

  // The decimal year, month and day joined without leading zeros (12 March 2024: "2024312").
  static std::string DayKey(engine::DateTime date);
  // The game clock, or the device's local clock in a debug build with "Debug_UseSystemTime" set.
  static engine::DateTime Now();

 private:
  bool Ready() const { return isDailyChallengeInit && userInfo.has_value(); }
  void Save();
  void ShowNewChallenge();
  void ScheduleNotificationForNextDay();
  std::string SavedProgress(engine::DateTime day) const;
};

}  // namespace Standardmodules::VxDailyChallenge

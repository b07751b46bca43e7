/*
 * Runs one challenge per 24-hour window for a game that is reached only through its callbacks.
 * Init loads or creates the saved record and then checks the window, which either resumes the
 * current challenge or opens a new one and books a reminder. Progress and completion are accepted
 * only after Init; they change the shared userInfo and write it out through Save.
 * currentDailyChallengeDate ties the steps together: the check or a calendar choice sets it, and
 * later progress is stored under its day key.
 */
#include "engagement/daily/DailyChallengeController.h"

#include <memory>

#include "core/VxGameManager.h"
#include "core/utils/ExtensionMethods.h"
#include "engagement/AppEngagement.h"
#include "engagement/NotificationsManager.h"
#include "engagement/daily/DailyChallengeSaveInfoHandler.h"
#include "engagement/daily/GameSettings.h"
#include "engagement/daily/calendar/CalendarIOManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace Standardmodules::VxDailyChallenge {
namespace {

std::unique_ptr<DailyChallengeController>& Slot() {
  static std::unique_ptr<DailyChallengeController> controller;
  return controller;
}

// The application manager's notification service.
standardmodules::Notifications::NotificationsService* Notifications() {
  // The manager keeps ownership of the service. Callers get null when there is no manager or it
  // has no service, and must test for that.
  StandardModule::VxGameManager* manager = AppEngagement::Manager();
  return manager ? manager->notificationsManager.get() : nullptr;
}

}  // namespace

DailyChallengeController& DailyChallengeController::instance() {
  if (!Slot()) Slot() = std::make_unique<DailyChallengeController>();
  return *Slot();
}

// References taken from instance() dangle after this. The next instance() call builds a controller
// that needs Init again, while the save file stays as it was.
void DailyChallengeController::ResetInstance() { Slot().reset(); }

engine::DateTime DailyChallengeController::Now() {
  if (engine::Application::isDebugBuild() && engine::PlayerPrefs::GetInt("Debug_UseSystemTime", 0) == 1)
    return engine::DateTime::Now();
  return engine::DateTime(StandardModule::VxGameManager::GetUtcNowTicks(), engine::DateTimeKind::Utc);
}

// Saved progress is looked up by this exact text, so another format would leave the progress in
// existing save files unfound.
std::string DailyChallengeController::DayKey(engine::DateTime date) {
  return std::to_string(date.Year()) + std::to_string(date.Month()) + std::to_string(date.Day());
}

void DailyChallengeController::Init(const std::string& dailyChallengeStr,
                                    std::shared_ptr<IDailyChallengeCallbacks> gameCallbacks) {
  callbacks = std::move(gameCallbacks);
  userInfo = DailyChallengeSaveInfoHandler::Load();
  // A new record has zero ticks, which the check at the end of Init takes as a first showing.
  if (!userInfo) {
    userInfo.emplace();
    Save();
  }
  // Ready() tests this flag, so it must be set before the check below, which would otherwise
  // return without showing anything.
  isDailyChallengeInit = true;
  if (!dailyChallengeStr.empty()) {
    // Unreadable settings cost only the reminder: notificationInfo keeps its former value and the
    // challenge still starts.
    try {
      notificationInfo = jsonmap::DeserializeObject<NotificationInfo>(dailyChallengeStr, {});
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("Daily challenge notification settings could not be read: ") + e.what());
    }
  }
  CheckForTodaysDailyChallenge();
}

void DailyChallengeController::Save() {
  if (userInfo) DailyChallengeSaveInfoHandler::Save(*userInfo);
}

// An empty string stands for no progress, whether the record, the map or the day's entry is
// absent.
std::string DailyChallengeController::SavedProgress(engine::DateTime day) const {
  if (!userInfo || !userInfo->savedDailyChallenges) return "";
  auto it = userInfo->savedDailyChallenges->find(DayKey(day));
  return it == userInfo->savedDailyChallenges->end() ? "" : it->second;
}

// Callers save the record first, so the new window is already stored when the game's callback
// runs.
void DailyChallengeController::ShowNewChallenge() {
  if (callbacks) callbacks->ShowDailyChallenge(true, "");
  ScheduleNotificationForNextDay();
}

void DailyChallengeController::CheckForTodaysDailyChallenge() {
  if (!Ready()) return;
  const engine::DateTime now = Now();
  if (userInfo->lastShownDailyChallengeTicks == 0) {
    userInfo->lastShownDailyChallengeTicks = now.ticks;
    userInfo->savedDailyChallenges.emplace();
    currentDailyChallengeDate = now;
    Save();
    ShowNewChallenge();
    return;
  }
  // Days() counts whole days. For a challenge first shown on 12 March at 10:00, 13 March 09:59
  // gives 0 and keeps it current, while 10:00 gives 1 and opens a new one. A clock set back gives
  // a negative span, which also keeps the current challenge.
  const engine::DateTime lastShown(userInfo->lastShownDailyChallengeTicks, now.kind);
  if ((now - lastShown).Days() <= 0) {
    // The challenge lasts 24 hours from its first showing: its progress stays
    // under the day it was first shown, also past midnight.
    currentDailyChallengeDate = lastShown;
    // A challenge already won is not shown again in its window, but the current date is set by
    // now, so date queries still answer correctly.
    if (userInfo->lastCompletedDailyChallengeTicks != 0) return;
    const std::string progress = SavedProgress(currentDailyChallengeDate);
    if (callbacks) callbacks->ShowDailyChallenge(progress.empty(), progress);
    return;
  }
  currentDailyChallengeDate = now;
  userInfo->lastShownDailyChallengeTicks = now.ticks;
  // The completion belonged to the previous window; left in place, it would stop the new challenge
  // from being resumed. The progress map is kept, so earlier days can still be opened from the
  // calendar.
  userInfo->lastCompletedDailyChallengeTicks = 0;
  Save();
  ShowNewChallenge();
}

void DailyChallengeController::ScheduleNotificationForNextDay() {
  if (!notificationInfo || !notificationInfo->notificationEnabled || notificationInfo->notifications.empty()) return;
  standardmodules::Notifications::NotificationsService* notifications = Notifications();
  if (!notifications) return;
  // Cancelling by type first keeps an earlier reminder from standing beside the new one.
  notifications->CancelNotification(DAILY_CHALLENGE_NOTIFICATION_TYPE);
  notifications->ScheduleNotification(static_cast<float>(kReminderSeconds), engine::Application::productName(),
                                      StandardModule::ExtensionMethods::RandomElement(notificationInfo->notifications),
                                      DAILY_CHALLENGE_NOTIFICATION_TYPE,
                                      standardmodules::Notifications::NotificationsManager::DEFAULT_CHANNEL_NAME, false);
}

void DailyChallengeController::SaveCurrentDailyChallengeProgress(const std::string& progressJson) {
  if (progressJson.empty()) return;
  if (!Ready()) {
    engine::Debug::Log("Daily challenge is not init.");
    return;
  }
  // The map is optional in the saved JSON, so a loaded record may lack it.
  if (!userInfo->savedDailyChallenges) userInfo->savedDailyChallenges.emplace();
  (*userInfo->savedDailyChallenges)[DayKey(currentDailyChallengeDate)] = progressJson;
  Save();
  if (callbacks) callbacks->DailyChallengeProgressUpdated(progressJson);
}

void DailyChallengeController::OnDailyChallengeCompleted() {
  if (!Ready()) {
    engine::Debug::Log("Daily challenge is not init.");
    return;
  }
  userInfo->lastCompletedDailyChallengeTicks = Now().ticks;
  Save();
  // The medal goes to the day held in GameSettings, not to currentDailyChallengeDate, so the
  // calendar day must be set there before completion is reported.
  const GameSettings& settings = GameSettings::Instance();
  // A cleared game day (0) marks nothing.
  if (settings.calendarGameDay < 1 || settings.calendarGameDay > 31 || settings.calendarGameMonth < 1 ||
      settings.calendarGameMonth > 12)
    return;
  Calendar::CalendarIOManager io;
  Calendar::CalendarIOManager::Ranking ranking =
      io.LoadMonthRanking(settings.calendarGameMonth, settings.calendarGameYear);
  // The ranking counts days from zero: day 12 is entry 11. This is a reference, so setting it
  // changes the ranking saved below; a medal already there is left alone.
  int& medal = ranking[static_cast<size_t>(settings.calendarGameDay - 1)];
  if (medal != 0) return;
  medal = 1;
  io.SaveMonthRanking(settings.calendarGameMonth, settings.calendarGameYear, ranking);
}

// Moves only the current date, so progress saved from now on goes under the chosen day; the
// 24-hour window is untouched. The game is told it is not a first play even when the progress is
// empty.
void DailyChallengeController::OnNewDateSelected(int year, int month, int day) {
  currentDailyChallengeDate = engine::DateTime(year, month, day);
  const std::string progress = SavedProgress(currentDailyChallengeDate);
  if (callbacks) callbacks->ShowDailyChallenge(false, progress);
}

std::tuple<int, int, int> DailyChallengeController::GetCurrentDailyChallengeDate() const {
  return {currentDailyChallengeDate.Day(), currentDailyChallengeDate.Month(), currentDailyChallengeDate.Year()};
}

int DailyChallengeController::GetCompletedDays(int month, int year) {
  if (month < 1 || month > 12 || year < 1) return 0;
  int completed = 0;
  const int days = engine::DateTime::DaysInMonth(year, month);
  // These keys also count days from zero, so February 2024 reads days 0 to 28.
  for (int d = 0; d < days; ++d)
    completed += engine::PlayerPrefs::GetInt(Calendar::CalendarIOManager::DayKey(d, month, year), 0) != 0 ? 1 : 0;
  return completed;
}

void DailyChallengeController::OnPlayClicked() {
  if (callbacks) callbacks->OnPlayClicked();
}

void DailyChallengeController::OnCheckClicked() {
  if (callbacks) callbacks->OnCheckClicked();
}

void DailyChallengeController::OnCloseClicked() {
  if (callbacks) callbacks->OnCloseClicked();
}

int64_t DailyChallengeController::GetLastShownDailyChallengeTicks() const {
  if (!engine::Application::isDebugBuild() || !userInfo) return 0;
  return userInfo->lastShownDailyChallengeTicks;
}

// The change shows at the next CheckForTodaysDailyChallenge: ticks at least 24 hours old make a
// new challenge due, and 0 counts as never shown.
void DailyChallengeController::UpdateLastShownDailyChallengeTicks(int64_t ticks) {
  if (!engine::Application::isDebugBuild() || !userInfo) return;
  userInfo->lastShownDailyChallengeTicks = ticks;
  Save();
}

}  // namespace Standardmodules::VxDailyChallenge

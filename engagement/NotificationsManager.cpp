/*
 * Plans local notifications for the game and keeps a series of reminders planned for the coming
 * days. Initialize creates the platform side, registers the default channel, plans the reminders
 * when notifications are enabled and subscribes to deliveries. ScheduleNotification stores the
 * platform's id in PlayerPrefs under the notification type, which is how CancelNotification finds
 * it in this or a later run. MissYouNotification builds on that pair, cancelling a type before it
 * is planned again. Scheduling and cancelling need Initialize to have run first.
 */
#include "engagement/NotificationsManager.h"

#include <algorithm>
#include <random>
#include <utility>

#include "core/VxGameManager.h"
#include "engagement/notifications/AndroidNotificationCenterExtensions.h"
#include "engagement/notifications/AndroidNotificationsPlatform.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "platform/notifications/NotificationCenter.h"

namespace standardmodules::Notifications {
namespace {

using Android::AndroidNotificationCenterExtensions;
using Android::AndroidNotificationsPlatform;
using engine::Debug::Log;
using engine::Debug::LogError;

constexpr const char* kNotInitialised = "Vx Notifications : need to call initialize first.";
constexpr const char* kNoPlatform = "Vx Notifications : Platform is not supported";
constexpr const char* kReminderChannel = "Reminder Notification";

// The log lines of a call made before initialising or without a platform,
// as errors or as info lines; true when the call can go on.
bool CanCall(bool initialised, bool hasPlatform, bool asErrors) {
  auto line = asErrors ? &LogError : &Log;
  if (!initialised) line(kNotInitialised);
  if (!hasPlatform) line(kNoPlatform);
  // The result rests on the platform alone; a call before initialising with no platform logs both
  // lines.
  return hasPlatform;
}

StandardModule::VxGameManager* AppManager() { return engine::FindObjectOfType<StandardModule::VxGameManager>(); }

// Style and Privacy cross as plain numbers, so changing their numeric values changes what the
// platform receives. The vibration pattern stays unset when the channel has none, rather than
// becoming an empty one.
platform::notifications::Channel PackageChannel(const GameNotificationChannel& c) {
  platform::notifications::Channel channel{c.Id, c.Name, c.Description, static_cast<int>(c.Style)};
  channel.CanBypassDnd = c.HighPriority;
  channel.CanShowBadge = c.ShowsBadge;
  channel.EnableLights = c.ShowLights;
  channel.EnableVibration = c.Vibrates;
  if (c.VibrationPattern) channel.VibrationPattern.emplace(c.VibrationPattern->begin(), c.VibrationPattern->end());
  channel.LockScreenVisibility = static_cast<int>(c.Privacy);
  return channel;
}

}  // namespace

void NotificationsManager::Initialize() {
  if (isInitialized) {
    Log(std::string(DEBUG_LOG_TAG) + "NotificationsManager already initialized.");
    return;
  }
  // Set before the steps below because RegisterChannel refuses to work without it; the platform in
  // turn must exist before the default channel is set on it and before reminders are planned.
  isInitialized = true;
  Platform = std::make_shared<AndroidNotificationsPlatform>();
  AndroidNotificationCenterExtensions::Initialize();
  SetAndroidDefualtNotificationChannel();
  RequestAndScheduleNotificationPermissions();
  if (!Platform) {
    Log(std::string(DEBUG_LOG_TAG) + "Platform is null because of unsupported platform.");
    return;
  }
  Platform->NotificationReceived().Add(this, &NotificationsManager::OnNotificationReceived);
  Log(std::string(DEBUG_LOG_TAG) + "initialized");
}

void NotificationsManager::SetAndroidDefualtNotificationChannel() {
  GameNotificationChannel channel(DEFAULT_CHANNEL_NAME, DEFAULT_CHANNEL_NAME, "Default Channel for all alerts");
  RegisterChannel({channel});
  // With any other platform object the cast gives null and only the registration happens.
  if (auto* android = dynamic_cast<AndroidNotificationsPlatform*>(Platform.get())) android->DefaultChannelId = channel.Id;
}

void NotificationsManager::RequestAndScheduleNotificationPermissions() {
  if (AreNotificationsEnabled()) {
    MissYouNotification();
    return;
  }
  // Nothing is asked: without permission no reminder is planned.
  if (auto* manager = AppManager(); manager && !manager->delayNotificationPrompt) StartCoroutine(RequestAuthorization());
}

engine::Coroutine NotificationsManager::RequestAuthorization() { co_await engine::NextFrame(); }

void NotificationsManager::RequestNotificationPermissions(std::function<void()> /*grantedHandler*/,
                                                          std::function<void()> /*refusedHandler*/) {
  if (!AreNotificationsEnabled()) StartCoroutine(RequestAuthorization());
}

bool NotificationsManager::AreNotificationsEnabled() {
  return AndroidNotificationCenterExtensions::AreNotificationsEnabled();
}

void NotificationsManager::RegisterChannel(const std::vector<GameNotificationChannel>& channels) {
  if (!isInitialized) {
    LogError(kNotInitialised);
    return;
  }
  auto& center = platform::notifications::NotificationCenter::Instance();
  for (const GameNotificationChannel& c : channels) {
    center.RegisterNotificationChannel(PackageChannel(c));
    Log(std::string(DEBUG_LOG_TAG) + "registered channel : " + c.Name);
  }
}

// Returns null without a platform, which callers must check; a missing Initialize is only logged.
std::shared_ptr<IGameNotification> NotificationsManager::CreateNotification() {
  if (!isInitialized) LogError(kNotInitialised);
  if (!Platform) return nullptr;
  return Platform->CreateNotification();
}

void NotificationsManager::ScheduleNotification(float seconds, const std::string& title, const std::string& message,
                                                const std::string& notificationType, const std::string& channelID,
                                                bool /*ShowInForeground*/) {
  if (!CanCall(isInitialized, Platform != nullptr, true)) return;
  std::shared_ptr<IGameNotification> notification = CreateNotification();
  if (!notification) {
    LogError(std::string(DEBUG_LOG_TAG) + "Notification is empty.");
    return;
  }
  notification->SetTitle(title.empty() ? engine::Application::productName() : title);
  notification->SetBody(message);
  notification->SetGroup(channelID.empty() ? DEFAULT_CHANNEL_NAME : channelID);
  // The game clock is read as UTC and turned into local time before the delay is added; 86400
  // seconds means one day from now.
  notification->SetDeliveryTime(StandardModule::VxGameManager::GetUtcNow().ToLocalTime().AddSeconds(seconds));
  if (auto* manager = AppManager()) {
    if (!manager->notificationIconLarge.empty()) notification->SetLargeIcon(manager->notificationIconLarge);
    if (!manager->notificationIconSmall.empty()) notification->SetSmallIcon(manager->notificationIconSmall);
    notification->SetNotificationIconColor(manager->androidNotificationIconColor);
  }
  Platform->ScheduleNotification(notification);
  Log(std::string(DEBUG_LOG_TAG) + "Notification scheduled: " + notification->Title() + " - " +
      notification->Body() + " - " + notification->DeliveryTime()->ToString());
  // The type is the PlayerPrefs key itself, so it must not clash with other keys of the game. A
  // second notification of the same type overwrites the id, and the first can then no longer be
  // cancelled by type.
  if (auto id = notification->Id()) engine::PlayerPrefs::SetInt(notificationType, *id);
}

// -1 marks no stored id, which is logged as information because it is normal on a first run, when
// MissYouNotification cancels types never planned. The stored id stays in place after cancelling.
void NotificationsManager::CancelNotification(const std::string& notificationType) {
  if (!CanCall(isInitialized, Platform != nullptr, false)) return;
  int id = engine::PlayerPrefs::GetInt(notificationType, -1);
  if (id == -1) {
    Log(std::string(DEBUG_LOG_TAG) + "No notification id found for notification type : " + notificationType);
    return;
  }
  CancelNotification(id);
}

void NotificationsManager::CancelNotification(int notificationId) {
  if (CanCall(isInitialized, Platform != nullptr, true)) Platform->CancelNotification(notificationId);
}

void NotificationsManager::DismissNotification(int notificationId) {
  if (CanCall(isInitialized, Platform != nullptr, true)) Platform->DismissNotification(notificationId);
}

void NotificationsManager::CancelAllNotifications() {
  if (CanCall(isInitialized, Platform != nullptr, true)) Platform->CancelAllScheduledNotifications();
}

void NotificationsManager::DismissAllNotifications() {
  if (CanCall(isInitialized, Platform != nullptr, false)) Platform->DismissAllDisplayedNotifications();
}

// Takes off the same object and method that Initialize added, before the platform is disposed of.
void NotificationsManager::Dispose() {
  if (!CanCall(isInitialized, Platform != nullptr, true)) return;
  Platform->NotificationReceived().Remove(this, &NotificationsManager::OnNotificationReceived);
  Platform->Dispose();
}

void NotificationsManager::OnNotificationReceived(std::shared_ptr<IGameNotification> notification) {
  Log(std::string(DEBUG_LOG_TAG) + " got notification : " + notification->Title());
  // Listeners get the notification before it is dismissed.
  LocalNotificationDelivered.Invoke(notification);
  // It does not stay in the tray while the game is open.
  if (auto id = notification->Id()) DismissNotification(*id);
}

void NotificationsManager::MissYouNotification() {
  if (!AreNotificationsEnabled()) return;
  auto* manager = AppManager();
  // A fresh generator seeded from the clock, as the reminders always had: the
  // game's own random sequence (seeded runs) is left alone.
  std::mt19937 fresh(static_cast<uint32_t>(engine::DateTime::UtcNow().ticks / engine::TimeSpan::TicksPerMillisecond));
  // Shuffles the tips by giving each a random key and sorting on it; tips with equal keys keep
  // their order. Without a manager there are no tips.
  std::vector<std::pair<uint32_t, std::string>> keyed;
  if (manager)
    for (const std::string& tip : manager->tips) keyed.emplace_back(fresh(), tip);
  std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<std::string> tips;
  for (auto& [key, tip] : keyed) tips.push_back(std::move(tip));
  size_t next = 0;
  try {
    CancelNotification("MISSYOU_NOTIFICATION_ID");
    for (int day = 1; day <= 9; ++day) {
      // Each day uses up one tip, and running out ends the whole method, so the time-of-day
      // reminders get only tips beyond the ninth. With 3 tips, days 1 to 3 are planned, 86400,
      // 172800 and 259200 seconds ahead, and nothing after them.
      if (next == tips.size()) return;
      const std::string type = "MISSYOU_NOTIFICATION_ID_" + std::to_string(day);
      // Cancelled before planning because ScheduleNotification will overwrite the stored id, and
      // with it the way to reach the earlier reminder by type.
      CancelNotification(type);
      ScheduleNotification(static_cast<float>(day * 24 * 3600), engine::Application::productName(), tips[next], type,
                           kReminderChannel, false);
      ++next;
    }
    if (!manager) return;
    // Times of day on the game clock's UTC day; the delays are added to local now.
    const engine::TimeSpan now = StandardModule::VxGameManager::GetUtcNow().TimeOfDay();
    // A reminder that is switched off is skipped, while one that returns false ends the method.
    if (manager->showNightNotifs && !ScheduleAtTimeOfDay(tips, next, now, 17.5, 16, "NIGHT_NOTIFICATION_ID")) return;
    if (manager->showEveningNotifs && !ScheduleAtTimeOfDay(tips, next, now, 20.5, 20.5, "EVENING_NOTIFICATION_ID"))
      return;
    if (manager->showLunchNotifs) ScheduleAtTimeOfDay(tips, next, now, 12.5, 12.5, "LUNCH_NOTIFICATION_ID");
  } catch (const std::exception& e) {
    // What was planned before the exception stays planned; the error goes no further than the log.
    LogError(std::string("error setting up notifications: ") + e.what());
  }
}

// Plans one reminder with the next tip and returns true only when it falls on the current day,
// moving on to the following tip. False means the tips ran out or the time had passed.
bool NotificationsManager::ScheduleAtTimeOfDay(const std::vector<std::string>& tips, size_t& next, engine::TimeSpan now,
                                               double hours, double nextDayHours, const std::string& notificationType) {
  if (next == tips.size()) return false;
  const engine::TimeSpan delay = engine::TimeSpan::FromHours(hours) - now;
  CancelNotification(notificationType);
  if (delay.ticks < 0) {
    // A time already past moves to the next day at nextDayHours, as the rest of today plus that
    // hour. At 18:00 with hours 17.5 and nextDayHours 16 the delay is 16 + (24 - 18) = 22 hours,
    // or 79200 seconds. At 10:00 this branch is not taken and the delay is 7.5 hours, 27000
    // seconds.
    const engine::TimeSpan untilTomorrow =
        engine::TimeSpan::FromHours(nextDayHours) + (engine::TimeSpan::FromHours(24) - now);
    ScheduleNotification(static_cast<float>(untilTomorrow.TotalSeconds()), engine::Application::productName(),
                         tips[next], notificationType, kReminderChannel, false);
    return false;
  }
  ScheduleNotification(static_cast<float>(delay.TotalSeconds()), engine::Application::productName(), tips[next],
                       notificationType, kReminderChannel, false);
  ++next;
  return true;
}

}  // namespace standardmodules::Notifications

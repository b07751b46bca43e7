#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/notifications/NotificationsService.h"
#include "engagement/notifications/IGameNotificationsPlatform.h"
#include "engine/Coroutine.h"
#include "engine/DateTime.h"
#include "engine/Event.h"

namespace standardmodules::Notifications {

// The one door to local notifications, a component on "__app": schedules
// under a notification type and cancels by it (the last id of each type is
// kept in the preferences under the type's text), and plans the "miss you"
// reminders with the application manager's tips.
class NotificationsManager : public NotificationsService {
 public:
  static constexpr const char* DEBUG_LOG_TAG = "Vx Notifications : ";
  static constexpr const char* DEFAULT_CHANNEL_NAME = "All Alerts";

  bool isInitialized = false;
  std::shared_ptr<IGameNotificationsPlatform> Platform;
  // A notification that arrived while the application runs.
  engine::Event<std::shared_ptr<IGameNotification>> LocalNotificationDelivered;

  void Initialize() override;
  void RegisterChannel(const std::vector<GameNotificationChannel>& channels) override;
  void ScheduleNotification(float seconds, const std::string& title, const std::string& message,
                            const std::string& notificationType, const std::string& channelID,
                            bool ShowInForeground) override;
  void CancelNotification(const std::string& notificationType) override;
  void CancelNotification(int notificationId);
  void DismissNotification(int notificationId);
  void CancelAllNotifications();
  void DismissAllNotifications();
  bool AreNotificationsEnabled() override;
  void RequestNotificationPermissions(std::function<void()> grantedHandler, std::function<void()> refusedHandler);
  void Dispose() override;
  // The reminder schedule.
  virtual void MissYouNotification();

  std::shared_ptr<IGameNotification> CreateNotification();

 private:
  void SetAndroidDefualtNotificationChannel();
  void RequestAndScheduleNotificationPermissions();
  engine::Coroutine RequestAuthorization();
  void OnNotificationReceived(std::shared_ptr<IGameNotification> notification);
  // Schedules the tip for a time of day; false when the schedule ends here.
  bool ScheduleAtTimeOfDay(const std::vector<std::string>& tips, size_t& next, engine::TimeSpan now, double hours,
                           double nextDayHours, const std::string& notificationType);
};

}  // namespace standardmodules::Notifications

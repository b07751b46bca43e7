#pragma once
#include <memory>
#include <string>

#include "engagement/notifications/AndroidGameNotification.h"
#include "engagement/notifications/IGameNotificationsPlatform.h"

namespace standardmodules::Notifications::Android {

// The manager's adapter over the system's local-notification package. A
// notification on a channel the package does not have goes out on the
// default channel (the system would drop it), keeping its own channel.
class AndroidNotificationsPlatform : public IGameNotificationsPlatformOf<AndroidGameNotification> {
 public:
  AndroidNotificationsPlatform();
  ~AndroidNotificationsPlatform() override;

  std::string DefaultChannelId;

  Received& NotificationReceived() override { return notificationReceived_; }
  std::shared_ptr<IGameNotification> CreateNotification() override { return CreateNotificationOf(); }
  std::shared_ptr<AndroidGameNotification> CreateNotificationOf() override;
  // Only an AndroidGameNotification: none is an ArgumentNullException naming
  // "gameNotification", another kind an InvalidOperationException.
  void ScheduleNotification(const std::shared_ptr<IGameNotification>& gameNotification) override;
  void ScheduleNotificationOf(const std::shared_ptr<AndroidGameNotification>& notification) override;
  void CancelNotification(int notificationId) override;
  void DismissNotification(int notificationId) override;
  void CancelAllScheduledNotifications() override;
  void DismissAllDisplayedNotifications() override;
  std::shared_ptr<IGameNotification> GetLastNotification() override { return GetLastNotificationOf(); }
  std::shared_ptr<AndroidGameNotification> GetLastNotificationOf() override;
  void OnForeground() override {}
  void OnBackground() override {}
  void Dispose() override;

 private:
  void OnLocalNotificationReceived(const platform::notifications::Entry& delivered);

  Received notificationReceived_;
  bool subscribed_ = false;
};

}  // namespace standardmodules::Notifications::Android

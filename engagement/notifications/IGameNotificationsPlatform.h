/*
 * Declares the operations a manager needs from a notification system in two layers: an untyped one
 * over IGameNotification and a template over one concrete notification class. An implementation
 * can make the untyped calls forward to the typed ones, as AndroidNotificationsPlatform does,
 * checking the kind when scheduling.
 */
#pragma once
#include <memory>

#include "engagement/notifications/IGameNotification.h"
#include "engine/Event.h"

namespace standardmodules::Notifications {

// The system's local notifications behind the manager.
class IGameNotificationsPlatform {
 public:
  using Received = engine::Event<std::shared_ptr<IGameNotification>>;
  virtual ~IGameNotificationsPlatform() = default;
  // A notification delivered while the application runs.
  virtual Received& NotificationReceived() = 0;
  virtual std::shared_ptr<IGameNotification> CreateNotification() = 0;
  virtual void ScheduleNotification(const std::shared_ptr<IGameNotification>& gameNotification) = 0;
  // For a notification still waiting; DismissNotification is for one already on display.
  virtual void CancelNotification(int notificationId) = 0;
  virtual void DismissNotification(int notificationId) = 0;
  virtual void CancelAllScheduledNotifications() = 0;
  virtual void DismissAllDisplayedNotifications() = 0;
  // May be null, as when the system holds no last notification.
  virtual std::shared_ptr<IGameNotification> GetLastNotification() = 0;
  virtual void OnForeground() = 0;
  virtual void OnBackground() = 0;
  virtual void Dispose() = 0;
};

// The same over one kind of notification.
template <class TNotification>
class IGameNotificationsPlatformOf : public IGameNotificationsPlatform {
 public:
  virtual std::shared_ptr<TNotification> CreateNotificationOf() = 0;
  virtual void ScheduleNotificationOf(const std::shared_ptr<TNotification>& notification) = 0;
  virtual std::shared_ptr<TNotification> GetLastNotificationOf() = 0;
};

}  // namespace standardmodules::Notifications

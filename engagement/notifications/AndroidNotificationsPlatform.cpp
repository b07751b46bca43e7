/*
 * Passes the manager's requests to NotificationCenter and turns what the center delivers back into
 * AndroidGameNotification objects. The constructor subscribes to the center and Dispose
 * unsubscribes, so deliveries reach listeners only between the two. Scheduling settles the channel
 * and the id before it marks the notification as scheduled; cancelling and dismissing need nothing
 * but that id.
 */
#include "engagement/notifications/AndroidNotificationsPlatform.h"

#include "core/ArgumentException.h"
#include "core/InvalidOperationException.h"
#include "engine/Log.h"

namespace standardmodules::Notifications::Android {

using platform::notifications::NotificationCenter;

AndroidNotificationsPlatform::AndroidNotificationsPlatform() {
  // The handler captures this and is registered with this as its key, which RemoveAll in Dispose
  // uses to find it again.
  NotificationCenter::Instance().OnNotificationReceived.Add(
      [this](const platform::notifications::Entry& delivered) { OnLocalNotificationReceived(delivered); },
      static_cast<const void*>(this));
  subscribed_ = true;
}

AndroidNotificationsPlatform::~AndroidNotificationsPlatform() { Dispose(); }

void AndroidNotificationsPlatform::Dispose() {
  // A second call does nothing, as when the owner disposes explicitly and the destructor then runs
  // Dispose again.
  if (!subscribed_) return;
  NotificationCenter::Instance().OnNotificationReceived.RemoveAll(this);
  subscribed_ = false;
}

std::shared_ptr<AndroidGameNotification> AndroidNotificationsPlatform::CreateNotificationOf() {
  auto notification = std::make_shared<AndroidGameNotification>();
  notification->DeliveredChannel = DefaultChannelId;
  return notification;
}

void AndroidNotificationsPlatform::ScheduleNotification(const std::shared_ptr<IGameNotification>& gameNotification) {
  if (!gameNotification) throw ArgumentNullException("gameNotification", "Value cannot be null.");
  auto android = std::dynamic_pointer_cast<AndroidGameNotification>(gameNotification);
  if (!android)
    throw InvalidOperationException("Notification provided to ScheduleNotification isn't an AndroidGameNotification.");
  ScheduleNotificationOf(android);
}

void AndroidNotificationsPlatform::ScheduleNotificationOf(const std::shared_ptr<AndroidGameNotification>& notification) {
  if (!notification) throw ArgumentNullException("notification", "Value cannot be null.");
  NotificationCenter& center = NotificationCenter::Instance();
  // A copy, so that the fallback below leaves DeliveredChannel alone: with "events" unregistered
  // and a default of "general", the send uses "general" and the notification still says "events".
  std::string channel = notification->DeliveredChannel;
  // Without a default, or when the channel is already the default, there is nothing to fall back
  // to and the name is sent as it stands.
  if (!center.GetNotificationChannel(channel) && !DefaultChannelId.empty() && channel != DefaultChannelId) {
    engine::Debug::LogWarning("Vx Notifications : the channel \"" + channel +
                              "\" is not registered; the notification goes out on \"" + DefaultChannelId + "\"");
    channel = DefaultChannelId;
  }
  // An id set beforehand is kept; otherwise the center's id is stored, so the caller can later
  // cancel or dismiss by it.
  if (auto id = notification->Id())
    center.SendNotificationWithExplicitID(notification->internalNotification, channel, *id);
  else
    notification->SetId(center.SendNotification(notification->internalNotification, channel));
  notification->OnScheduled();
}

void AndroidNotificationsPlatform::CancelNotification(int notificationId) {
  NotificationCenter::Instance().CancelScheduledNotification(notificationId);
}

void AndroidNotificationsPlatform::DismissNotification(int notificationId) {
  NotificationCenter::Instance().CancelDisplayedNotification(notificationId);
}

void AndroidNotificationsPlatform::CancelAllScheduledNotifications() {
  NotificationCenter::Instance().CancelAllScheduledNotifications();
}

void AndroidNotificationsPlatform::DismissAllDisplayedNotifications() {
  NotificationCenter::Instance().CancelAllDisplayedNotifications();
}

std::shared_ptr<AndroidGameNotification> AndroidNotificationsPlatform::GetLastNotificationOf() {
  auto intent = NotificationCenter::Instance().GetLastNotificationIntent();
  if (!intent) return nullptr;
  return std::make_shared<AndroidGameNotification>(*intent);
}

void AndroidNotificationsPlatform::OnLocalNotificationReceived(const platform::notifications::Entry& delivered) {
  // Saves building a wrapper nobody would receive.
  if (notificationReceived_.Empty()) return;
  notificationReceived_.Invoke(std::make_shared<AndroidGameNotification>(delivered));
}

}  // namespace standardmodules::Notifications::Android

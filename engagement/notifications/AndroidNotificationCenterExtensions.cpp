/*
 * Answers whether notifications are on by passing the question to NotificationCenter once
 * Initialize has run; before that both queries answer true without touching the center.
 */
#include "engagement/notifications/AndroidNotificationCenterExtensions.h"

#include "platform/notifications/NotificationCenter.h"

namespace standardmodules::Notifications::Android {

using platform::notifications::NotificationCenter;

bool AndroidNotificationCenterExtensions::Initialize() {
  // Nothing here sets the flag back, so from this call on both queries reach the center.
  s_Initialized = true;
  return true;
}

bool AndroidNotificationCenterExtensions::AreNotificationsEnabled() {
  if (!s_Initialized) return true;
  return NotificationCenter::Instance().AreNotificationsEnabled();
}

bool AndroidNotificationCenterExtensions::AreNotificationsEnabled(const std::string& channelId) {
  if (!s_Initialized) return true;
  return NotificationCenter::Instance().AreNotificationsEnabled(channelId);
}

}  // namespace standardmodules::Notifications::Android

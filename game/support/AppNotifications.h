#pragma once

namespace standardmodules::Notifications {
class NotificationsManager;
}  // namespace standardmodules::Notifications

// The application manager's notification service, or nothing: without the
// manager, or where the platform gave it none, reminders are not scheduled.
standardmodules::Notifications::NotificationsManager* AppNotifications();

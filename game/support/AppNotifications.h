#pragma once

class NotificationsManager;

// The application manager's notification service, or nothing: without the
// manager, or where the platform gave it none, reminders are not scheduled.
NotificationsManager* AppNotifications();

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/math/Color.h"

namespace platform::notifications {

// A notification channel as the system keeps it.
struct Channel {
  std::string Id, Name, Description;
  int Importance = 3;  // 0 none, 2 low (no sound), 3 default, 4 high (pop-up)
  bool CanBypassDnd = false, CanShowBadge = true, EnableLights = false, EnableVibration = true;
  std::optional<std::vector<int64_t>> VibrationPattern;
  int LockScreenVisibility = 1;  // -1 secret, 0 private, 1 public
};

// The notification record the package sends.
struct Notification {
  std::string Title, Text, SmallIcon, LargeIcon;
  engine::DateTime FireTime;  // local wall time
  int Style = 0;
  int Number = -1;  // badge number; -1: none
  bool ShouldAutoCancel = false;
  std::string Group, IntentData;
  std::optional<engine::Color> Color;
};

// A notification with its id and the channel it was sent on.
struct Entry {
  int Id = 0;
  std::string Channel;
  Notification Record;
};

// The local-notification service of this desktop. What was scheduled is
// kept in "notifications.json" in the data folder, so it outlives the
// process as the phone's alarms do; a notification that falls due while the
// game runs is shown through the desktop's notification service (when the
// start-up enabled it and one is there) and reported to the listeners; one
// that fell due while the game was not running is in the tray at the next
// start. The lists are bounded; a damaged file is set aside and the service
// starts empty.
class NotificationCenter {
 public:
  static constexpr size_t MaxScheduled = 256;
  static constexpr size_t MaxDisplayed = 64;
  static constexpr size_t MaxChannels = 64;
  static constexpr const char* FileName = "notifications.json";

  // The data folder's service (read again when the folder changed). Main
  // thread only, as the engine that polls it.
  static NotificationCenter& Instance();
  // Forgets what is in memory: the next Instance reads the file, as a new
  // process does.
  static void Reload();

  void RegisterNotificationChannel(const Channel& channel);
  std::optional<Channel> GetNotificationChannel(const std::string& id) const;
  const std::vector<Channel>& GetNotificationChannels() const { return channels_; }

  // The new notification's id; -1 (with an error log) when the schedule is full.
  int SendNotification(const Notification& notification, const std::string& channelId);
  // Replaces a scheduled notification of that id.
  void SendNotificationWithExplicitID(const Notification& notification, const std::string& channelId, int id);
  void CancelScheduledNotification(int id);
  void CancelDisplayedNotification(int id);
  void CancelAllScheduledNotifications();
  void CancelAllDisplayedNotifications();

  // A notification delivered while the game runs.
  engine::Event<const Entry&> OnNotificationReceived;
  // The notification whose tap opened the game: never, on this desktop.
  std::optional<Entry> GetLastNotificationIntent() const { return std::nullopt; }

  // The user's switch in the system settings (tests turn it off).
  bool AreNotificationsEnabled() const { return enabled_; }
  bool AreNotificationsEnabled(const std::string& channelId) const;
  void SetNotificationsEnabled(bool on) {
    enabled_ = on;
    Save();
  }

  const std::vector<Entry>& Scheduled() const { return scheduled_; }
  const std::vector<Entry>& Displayed() const { return displayed_; }

  // Delivers what is due now; the running engine calls it every frame.
  void Poll();
  // Writes the file when something changed (at the end of every frame).
  void Flush();

 ~NotificationCenter() { Flush(); }

 private:
  NotificationCenter() = default;
  void Load(const std::string& folder);
  void Save();  // at the end of the frame
  void Place(Entry entry);
  void Display(Entry entry);
  void HookFrames();

  std::string path_;
  bool enabled_ = true, dirty_ = false;
  int nextId_ = 1;
  std::vector<Channel> channels_;
  std::vector<Entry> scheduled_, displayed_;
};

}  // namespace platform::notifications

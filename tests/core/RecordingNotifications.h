/*
 * Stands in for the notification service and writes down the calls it receives as short strings,
 * in order, so a test can compare the whole sequence. Registered channels are also kept in full,
 * since the call text holds just their ids.
 */
#pragma once
#include <string>
#include <vector>

#include "core/notifications/NotificationsService.h"

namespace startup_test {

// A notification service that records what the manager asks of it.
struct RecordingNotifications : standardmodules::Notifications::NotificationsService {
  std::vector<std::string> calls;
  std::vector<standardmodules::Notifications::GameNotificationChannel> channels;
  // A test sets this to choose the answer of AreNotificationsEnabled; that query leaves no entry
  // in calls.
  bool enabled = true;

  void Initialize() override { calls.push_back("Initialize"); }
  void RegisterChannel(const std::vector<standardmodules::Notifications::GameNotificationChannel>& list) override {
    std::string ids;
    for (auto& c : list) {
      // Channels "a" and "b" are recorded as "RegisterChannel a,b".
      ids += (ids.empty() ? "" : ",") + c.Id;
      channels.push_back(c);
    }
    calls.push_back("RegisterChannel " + ids);
  }
  bool AreNotificationsEnabled() override { return enabled; }
  void ScheduleNotification(float, const std::string&, const std::string&, const std::string& type,
                            const std::string&, bool) override {
    calls.push_back("Schedule " + type);
  }
  void CancelNotification(const std::string& type) override { calls.push_back("Cancel " + type); }
  void Dispose() override { calls.push_back("Dispose"); }
};

}  // namespace startup_test

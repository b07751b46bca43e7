#pragma once
#include <string>

namespace standardmodules::Notifications::Android {

// Asks the system's notification extension whether notifications are on.
class AndroidNotificationCenterExtensions {
 public:
  // Once only; true.
  static bool Initialize();
  // True until initialised.
  static bool AreNotificationsEnabled();
  static bool AreNotificationsEnabled(const std::string& channelId);

  static inline bool s_Initialized = false;
};

}  // namespace standardmodules::Notifications::Android

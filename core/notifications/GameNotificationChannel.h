/*
 * Carries a channel's settings as plain public fields with no checks on them. The short
 * constructor keeps the field defaults below, while the long one sets each field and converts the
 * vibration pattern to 32-bit entries.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace standardmodules::Notifications {

// One notification channel, as the manager registers it with the system.
struct GameNotificationChannel {
  // The values are the system's channel importance levels.
  enum class NotificationStyle { None = 0, NoSound = 2, Default = 3, Popup = 4 };
  // The system's lock-screen visibility values.
  enum class PrivacyMode { Secret = -1, Private = 0, Public = 1 };

  std::string Id, Name, Description;
  bool ShowsBadge = true, ShowLights = false, Vibrates = true, HighPriority = false;
  NotificationStyle Style = NotificationStyle::Popup;
  PrivacyMode Privacy = PrivacyMode::Public;
  // No value and an empty vector are different states: a pattern that is not given leaves this
  // unset, and a given empty one sets it to an empty vector.
  std::optional<std::vector<int32_t>> VibrationPattern;

  GameNotificationChannel(std::string id, std::string name, std::string description)
      : Id(std::move(id)), Name(std::move(name)), Description(std::move(description)) {}
  GameNotificationChannel(std::string id, std::string name, std::string description, NotificationStyle style,
                          bool showsBadge, bool showLights, bool vibrates, bool highPriority, PrivacyMode privacy,
                          const std::optional<std::vector<int64_t>>& vibrationPattern)
      : Id(std::move(id)),
        Name(std::move(name)),
        Description(std::move(description)),
        ShowsBadge(showsBadge),
        ShowLights(showLights),
        Vibrates(vibrates),
        HighPriority(highPriority),
        Style(style),
        Privacy(privacy) {
    if (vibrationPattern) {
      // The vector must exist before the loop, since push_back goes through the optional.
      VibrationPattern.emplace();
      // An entry keeps its value only within the int32_t range.
      for (int64_t v : *vibrationPattern) VibrationPattern->push_back(static_cast<int32_t>(v));
    }
  }
};

}  // namespace standardmodules::Notifications

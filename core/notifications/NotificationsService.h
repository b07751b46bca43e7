#pragma once
#include <string>
#include <vector>

#include "core/notifications/GameNotificationChannel.h"
#include "engine/Component.h"

namespace standardmodules::Notifications {

// The local-notification manager as the framework core calls it: the
// engagement layer's component on "__app" implements it, so the core can set
// it up without depending on that layer.
class NotificationsService : public engine::Behaviour {
 public:
  virtual void Initialize() = 0;
  virtual void RegisterChannel(const std::vector<GameNotificationChannel>& channels) = 0;
  virtual bool AreNotificationsEnabled() = 0;
  // Fires `seconds` from now on the channel `channelID`; `ShowInForeground`
  // is accepted and not used.
  virtual void ScheduleNotification(float seconds, const std::string& title, const std::string& message,
                                    const std::string& notificationType, const std::string& channelID,
                                    bool ShowInForeground) = 0;
  // Cancels the notification last scheduled under the type.
  virtual void CancelNotification(const std::string& notificationType) = 0;
  virtual void Dispose() = 0;
};

}  // namespace standardmodules::Notifications

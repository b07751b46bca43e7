#pragma once
#include <string>

#include "engine/Component.h"

// The local-notification service component on "__app". Other parts schedule
// a notification under a notification type and cancel it by that type.
class NotificationsManager : public engine::Behaviour {
 public:
  // Fires `seconds` from now on the channel `channelID`; `ShowInForeground`
  // is accepted and not used.
  virtual void ScheduleNotification(float /*seconds*/, const std::string& /*title*/, const std::string& /*message*/,
                                    const std::string& /*notificationType*/, const std::string& /*channelID*/,
                                    bool /*ShowInForeground*/) {}
  // Cancels the notification last scheduled under the type.
  virtual void CancelNotification(const std::string& /*notificationType*/) {}
};

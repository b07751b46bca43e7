/*
 * Describes a local notification as plain properties, so that the manager can fill one in without
 * knowing the platform class behind it. Callers set the texts, icons and delivery time and hand
 * the object to a platform's ScheduleNotification. Optional values tell unset apart from an empty
 * text or a zero.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "engine/math/Color.h"

namespace standardmodules::Notifications {

// One local notification, before and after it is scheduled.
class IGameNotification {
 public:
  virtual ~IGameNotification() = default;
  virtual std::optional<int> Id() const = 0;  // absent until scheduled
  // A value set before scheduling is used as the explicit id by AndroidNotificationsPlatform; an
  // empty optional lets the system assign one.
  virtual void SetId(std::optional<int> value) = 0;
  virtual std::string Title() const = 0;
  virtual void SetTitle(const std::string& value) = 0;
  virtual std::string Body() const = 0;
  virtual void SetBody(const std::string& value) = 0;
  virtual std::optional<std::string> Subtitle() const = 0;
  virtual void SetSubtitle(const std::optional<std::string>& value) = 0;
  virtual std::string Data() const = 0;
  virtual void SetData(const std::string& value) = 0;
  virtual std::string Group() const = 0;
  virtual void SetGroup(const std::string& value) = 0;
  virtual std::optional<int> BadgeNumber() const = 0;
  virtual void SetBadgeNumber(std::optional<int> value) = 0;
  virtual bool ShouldAutoCancel() const = 0;
  virtual void SetShouldAutoCancel(bool value) = 0;
  virtual std::optional<engine::DateTime> DeliveryTime() const = 0;
  virtual void SetDeliveryTime(std::optional<engine::DateTime> value) = 0;
  // Has no setter: the implementation decides it, as scheduling goes through the platform.
  virtual bool Scheduled() const = 0;
  virtual std::string SmallIcon() const = 0;
  virtual void SetSmallIcon(const std::string& value) = 0;
  virtual std::string LargeIcon() const = 0;
  virtual void SetLargeIcon(const std::string& value) = 0;
  virtual std::optional<engine::Color> NotificationIconColor() const = 0;
  virtual void SetNotificationIconColor(std::optional<engine::Color> value) = 0;
};

}  // namespace standardmodules::Notifications

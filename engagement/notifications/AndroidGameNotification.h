/*
 * Adapts the system package's notification record to the common IGameNotification interface. Most
 * properties read and write internalNotification directly, so the record is kept up to date and
 * needs no conversion step before sending. The id, the channel and the scheduled flag live beside
 * it, as they are not part of what the accessors store in the record.
 */
#pragma once
#include <optional>
#include <string>

#include "engagement/notifications/IGameNotification.h"
#include "platform/notifications/NotificationCenter.h"

namespace standardmodules::Notifications::Android {

// A notification of the system's package: the package's record, the id it
// was scheduled with and the channel it is sent on (the group of this layer).
class AndroidGameNotification : public IGameNotification {
 public:
  AndroidGameNotification() = default;
  explicit AndroidGameNotification(const platform::notifications::Entry& delivered);

  // Public, so changes made here directly show through the accessors at once.
  platform::notifications::Notification internalNotification;
  std::string DeliveredChannel;

  // Stays empty until SetId is called or the object is built from a delivered entry.
  std::optional<int> Id() const override { return id_; }
  void SetId(std::optional<int> value) override { id_ = value; }
  std::string Title() const override { return internalNotification.Title; }
  void SetTitle(const std::string& value) override { internalNotification.Title = value; }
  std::string Body() const override { return internalNotification.Text; }
  void SetBody(const std::string& value) override { internalNotification.Text = value; }
  std::optional<std::string> Subtitle() const override { return std::nullopt; }
  // A subtitle is dropped without an error, and Subtitle stays empty whatever was set.
  void SetSubtitle(const std::optional<std::string>&) override {}
  std::string Data() const override { return internalNotification.IntentData; }
  void SetData(const std::string& value) override { internalNotification.IntentData = value; }
  // Group and channel are one value here: setting the group changes the channel.
  std::string Group() const override { return DeliveredChannel; }
  void SetGroup(const std::string& value) override { DeliveredChannel = value; }
  std::optional<int> BadgeNumber() const override;
  // An absent number is stored as -1, which BadgeNumber turns back into none; setting -1 itself
  // therefore also reads as none.
  void SetBadgeNumber(std::optional<int> value) override { internalNotification.Number = value.value_or(-1); }
  bool ShouldAutoCancel() const override { return internalNotification.ShouldAutoCancel; }
  void SetShouldAutoCancel(bool value) override { internalNotification.ShouldAutoCancel = value; }
  std::optional<engine::DateTime> DeliveryTime() const override { return internalNotification.FireTime; }
  // An absent time is refused (ArgumentNullException naming "value").
  void SetDeliveryTime(std::optional<engine::DateTime> value) override;
  bool Scheduled() const override { return scheduled_; }
  std::string SmallIcon() const override { return internalNotification.SmallIcon; }
  void SetSmallIcon(const std::string& value) override { internalNotification.SmallIcon = value; }
  std::string LargeIcon() const override { return internalNotification.LargeIcon; }
  void SetLargeIcon(const std::string& value) override { internalNotification.LargeIcon = value; }
  std::optional<engine::Color> NotificationIconColor() const override { return internalNotification.Color; }
  void SetNotificationIconColor(std::optional<engine::Color> value) override { internalNotification.Color = value; }

  // To be called once the notification has been scheduled. The flag has no way back to false, and
  // an object built from a delivered entry starts with it false too.
  void OnScheduled() { scheduled_ = true; }

 private:
  std::optional<int> id_;
  bool scheduled_ = false;
};

}  // namespace standardmodules::Notifications::Android

/*
 * Takes over a delivered entry and translates optional values to and from the package's record.
 */
#include "engagement/notifications/AndroidGameNotification.h"

#include "core/ArgumentException.h"

namespace standardmodules::Notifications::Android {

AndroidGameNotification::AndroidGameNotification(const platform::notifications::Entry& delivered)
    : internalNotification(delivered.Record), DeliveredChannel(delivered.Channel), id_(delivered.Id) {}

std::optional<int> AndroidGameNotification::BadgeNumber() const {
  // The record marks a missing badge with -1, the value SetBadgeNumber writes for an absent one.
  if (internalNotification.Number == -1) return std::nullopt;
  return internalNotification.Number;
}

void AndroidGameNotification::SetDeliveryTime(std::optional<engine::DateTime> value) {
  // Throwing before the assignment leaves the earlier delivery time in place.
  if (!value) throw ArgumentNullException("value", "Value cannot be null. (Parameter 'value')");
  internalNotification.FireTime = *value;
}

}  // namespace standardmodules::Notifications::Android

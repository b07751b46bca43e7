/*
 * Translates the game's event names into the analytics service's predefined ones by scanning a
 * fixed table. A name without a row passes through unchanged, as does every name before the
 * initializer's flag is set, so the caller gets a name to send in each case. PlayerStat asks for
 * the translation when the device id arrives, and the flag counts as it stands at that moment.
 */
#include "data/analytics/FirebaseEventName.h"

#include <string_view>

#include "core/FirebaseInitializer.h"
#include "engine/Log.h"
#include "platform/AnalyticsService.h"

namespace StandardModule {
namespace {

using S = platform::AnalyticsService;

// Several names may share one target, so the mapping cannot be turned round: "Rating" and "Push
// Opened" both go out as EventGenerateLead.
struct Row {
  std::string_view eventName;
  const char* sentAs;
  bool logged;  // the conversion is logged
};

// Matched in order, exactly and case-sensitively; the first match wins.
constexpr Row kRows[] = {
    {"app_launch", S::EventAppOpen, false},
    {"Achievement", S::EventUnlockAchievement, false},
    {"Add To Cart", S::EventAddToCart, false},
    {"Add to Wishlist", S::EventAddToWishlist, false},
    {"Checkout Start", S::EventBeginCheckout, false},
    {"Level Complete", S::EventLevelEnd, false},
    {"Rating", S::EventGenerateLead, false},
    {"Registration Complete", S::EventSignUp, false},
    {"Search", S::EventSearch, false},
    {"Tutorial Complete", S::EventTutorialComplete, false},
    {"View", S::EventViewItem, false},
    {"Ad View", S::EventViewItemList, false},
    {"Push Opened", S::EventGenerateLead, false},
    {"Consent Granted", S::EventJoinGroup, false},
    {"Arena_3_Complete", S::EventSelectPromotion, false},
    {"Multi_Car", S::EventSelectPromotion, false},
    {"Arena_2_Complete", S::EventViewPromotion, false},
    {"Fill_Gas_Diamond", S::EventViewPromotion, false},
    {"Arena_1_Complete", S::EventAddShippingInfo, false},
    {"Buy_Nos", S::EventAddShippingInfo, false},
    {"Join Group", S::EventJoinGroup, false},
    {"Level Up", S::EventLevelUp, false},
    {"Add Shipping Info", S::EventAddShippingInfo, false},
    {"View Promotion", S::EventViewPromotion, false},
    {"Select Promotion", S::EventSelectPromotion, false},
    {"first_2_days", S::EventPostScore, false},
    {"first_3_days", S::EventSelectItem, false},
    {"first_4_days", S::EventSelectContent, false},
    {"is_not_churning_user", S::EventRemoveFromCart, false},
    {"AdClick", S::EventEarnVirtualCurrency, true},
    {"Spend Virtual Currency", S::EventSpendVirtualCurrency, true},
    {"View Cart", S::EventViewCart, true},
    {"View Search Results", S::EventViewSearchResults, true},
};

}  // namespace

std::string FirebaseEventName::GetFirebaseEventFromKochavaEvent(const std::string& eventName) {
  // Until then even a name with a row, such as "Level Up", is returned as it came.
  if (!FirebaseInitializer::initialized) return eventName;
  for (const Row& row : kRows) {
    // The spelling must match to the letter: "Add To Cart" is converted, while "Add to Cart" falls
    // through to the end and is returned unchanged.
    if (row.eventName != eventName) continue;
    if (row.logged) engine::Debug::Log("Converted " + eventName + " to Firebase EventName " + row.sentAs);
    return row.sentAs;
  }
  return eventName;
}

}  // namespace StandardModule

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Task.h"
#include "platform/CallLog.h"
#include "platform/NamedValue.h"

namespace platform {

// Stand-in for the analytics service: named events with typed parameters,
// and the instance id it gives this installation. Every call is kept in
// order (`Calls()`: "LogEvent" with "name" and "parameters", an object of
// the parameters in order).
class AnalyticsService {
 public:
  using Parameter = NamedValue;
  struct Event {
    std::string name;
    std::vector<Parameter> parameters;
  };

  // The service's predefined events.
  static constexpr const char* EventAppOpen = "app_open";
  static constexpr const char* EventUnlockAchievement = "unlock_achievement";
  static constexpr const char* EventAddToCart = "add_to_cart";
  static constexpr const char* EventAddToWishlist = "add_to_wishlist";
  static constexpr const char* EventBeginCheckout = "begin_checkout";
  static constexpr const char* EventLevelEnd = "level_end";
  static constexpr const char* EventGenerateLead = "generate_lead";
  static constexpr const char* EventSignUp = "sign_up";
  static constexpr const char* EventSearch = "search";
  static constexpr const char* EventTutorialComplete = "tutorial_complete";
  static constexpr const char* EventViewItem = "view_item";
  static constexpr const char* EventViewItemList = "view_item_list";
  static constexpr const char* EventJoinGroup = "join_group";
  static constexpr const char* EventSelectPromotion = "select_promotion";
  static constexpr const char* EventViewPromotion = "view_promotion";
  static constexpr const char* EventAddShippingInfo = "add_shipping_info";
  static constexpr const char* EventLevelUp = "level_up";
  static constexpr const char* EventPostScore = "post_score";
  static constexpr const char* EventSelectItem = "select_item";
  static constexpr const char* EventSelectContent = "select_content";
  static constexpr const char* EventRemoveFromCart = "remove_from_cart";
  static constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
  static constexpr const char* EventSpendVirtualCurrency = "spend_virtual_currency";
  static constexpr const char* EventViewCart = "view_cart";
  static constexpr const char* EventViewSearchResults = "view_search_results";

  // How the instance-id request answers: after a latency on a later frame,
  // with the id or a failure, or never.
  struct Script {
    std::string instanceId = "local-analytics-instance";
    double latencySeconds = 0;
    bool failInstanceId = false;
    bool neverAnswer = false;
  };
  static Script& script();

  static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {});
  // Completes on a later frame on the main thread ("GetAppInstanceId" call).
  static engine::TaskPtr<std::string> GetAppInstanceIdAsync();

  static std::vector<Event> Events();  // logged events, oldest first
  static CallLog& Calls();
  static void Reset();  // forgets the calls and the script
};

}  // namespace platform

/*
 * Formats ad revenue as text and hands ad events to three services: impressions to analytics,
 * revenue totals to the attribution SDK and errors to the crash reporter. The functions keep no
 * state and do not call one another.
 */
#include "engagement/ads/AdAnalytics.h"

#include <charconv>

#include "data/diagnostics/FirebaseLog.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionSdk.h"

namespace Vx::ApplovinMax::AdAnalytics {

std::string RevenueText(double revenue) {
  char text[64];
  // to_chars ignores the locale, so the decimal mark is a point: 0.01234 becomes "0.012". It
  // writes no terminator, hence the string ends at end; a number too long for the 64 characters
  // gives "0.000".
  auto [end, ec] = std::to_chars(text, text + sizeof text, revenue, std::chars_format::fixed, 3);
  return ec == std::errc() ? std::string(text, end) : std::string("0.000");
}

void LogAdImpression(const std::string& networkName, const std::string& adUnitId, const std::string& adFormat,
                     double revenue) {
  platform::AnalyticsService::LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                                         {"ad_source", networkName},
                                                         {"ad_unit_name", adUnitId},
                                                         {"ad_format", adFormat},
                                                         {"value", revenue},
                                                         {"currency", std::string("USD")}});
}

void SendRevenueToAttribution(double total) {
  platform::AttributionSdk::StandardEvent event;
  event.type = platform::AttributionSdk::StandardEventType::Purchase;
  event.name = "adRev";
  event.price = total;
  event.currency = "USD";
  platform::AttributionSdk::SendEvent(event);
}

void ReportError(const std::string& message) { standardmodules::VxFirebase::FirebaseLog::Error(message); }

}  // namespace Vx::ApplovinMax::AdAnalytics

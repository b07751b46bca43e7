#include "engagement/ads/AdAnalytics.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace Vx::ApplovinMax::AdAnalytics {

std::string RevenueText(double revenue) {
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, revenue, std::chars_format::fixed, 3);
  return ec == std::errc() ? std::string(text, end) : std::string("0.000");
}

nlohmann::ordered_json ImpressionParameters(const std::string& networkName, const std::string& adUnitId,
                                            const std::string& adFormat, double revenue) {
  return {{"ad_platform", "AppLovin"}, {"ad_source", networkName}, {"ad_unit_name", adUnitId},
          {"ad_format", adFormat},     {"value", revenue},         {"currency", "USD"}};
}

void LogAdImpression(const std::string& networkName, const std::string& adUnitId, const std::string& adFormat,
                     double revenue) {
  engine::Debug::Log("Analytics event ad_impression " +
                     ImpressionParameters(networkName, adUnitId, adFormat, revenue).dump());
}

void SendRevenueToAttribution(double total) {
  engine::Debug::Log("Attribution event adRev: purchase price " + RevenueText(total) + " USD");
}

void ReportError(const std::string& message) { engine::Debug::LogError(message); }

}  // namespace Vx::ApplovinMax::AdAnalytics

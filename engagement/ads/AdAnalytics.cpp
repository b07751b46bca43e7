#include "engagement/ads/AdAnalytics.h"

#include <charconv>

#include "engine/Log.h"

namespace Vx::ApplovinMax::AdAnalytics {

std::string RevenueText(double revenue) {
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, revenue, std::chars_format::fixed, 3);
  return ec == std::errc() ? std::string(text, end) : std::string("0.000");
}

void LogAdImpression(const std::string& networkName, const std::string& adUnitId, const std::string& adFormat,
                     double revenue) {
  engine::Debug::Log("ad_impression " + networkName + " " + adUnitId + " " + adFormat + " " + RevenueText(revenue));
}

void SendRevenueToAttribution(double total) { engine::Debug::Log("adRev " + RevenueText(total)); }

void ReportError(const std::string& message) { engine::Debug::LogError(message); }

}  // namespace Vx::ApplovinMax::AdAnalytics

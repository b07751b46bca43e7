#pragma once
#include <string>

#include <nlohmann/json.hpp>

// Where the ad events go besides the analytics records: the analytics
// service's impression event, the attribution SDK's revenue event and the
// crash reporter.
namespace Vx::ApplovinMax::AdAnalytics {

// Three decimals, whatever the locale ("0.012").
std::string RevenueText(double revenue);
// The six parameters of "ad_impression", in their order.
nlohmann::ordered_json ImpressionParameters(const std::string& networkName, const std::string& adUnitId,
                                            const std::string& adFormat, double revenue);
// "ad_impression" straight to the analytics service.
void LogAdImpression(const std::string& networkName, const std::string& adUnitId, const std::string& adFormat,
                     double revenue);
// The attribution SDK's purchase event "adRev" in US dollars; raises when the
// SDK cannot take it.
void SendRevenueToAttribution(double total);
// A non-fatal error for the crash reporter.
void ReportError(const std::string& message);

}  // namespace Vx::ApplovinMax::AdAnalytics

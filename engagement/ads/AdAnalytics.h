#pragma once
#include <string>

// Where the ad events go besides the analytics records: the analytics
// service's impression event, the attribution SDK's revenue event and the
// crash reporter.
namespace Vx::ApplovinMax::AdAnalytics {

// Three decimals, whatever the locale ("0.012").
std::string RevenueText(double revenue);
// "ad_impression" with its six parameters straight to the analytics service,
// whatever the remote configuration's state.
void LogAdImpression(const std::string& networkName, const std::string& adUnitId, const std::string& adFormat,
                     double revenue);
// The attribution SDK's purchase event "adRev" in US dollars; raises when the
// SDK cannot take it.
void SendRevenueToAttribution(double total);
// A non-fatal error for the crash reporter (also logged as an error).
void ReportError(const std::string& message);

}  // namespace Vx::ApplovinMax::AdAnalytics

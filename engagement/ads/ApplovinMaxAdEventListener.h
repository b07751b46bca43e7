#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/ads/AdMediationSdk.h"

namespace Vx::ApplovinMax {

// Receives the mediation SDK's callbacks: passes them on to the ad manager,
// retries failed loads after a delay that grows with the failures in a row,
// sends the ad analytics events and adds up the ad revenue, which it reports
// to the attribution SDK at the next start. Kept across scene loads.
class ApplovinMaxAdEventListener : public engine::Behaviour {
 public:
  static constexpr const char* KEY_APPLOVIN_MAX_BANNER_IMPRESSION = "applovinMaxBannerImpressions";
  static constexpr const char* KEY_APPLOVIN_MAX_BANNER_REVENUE = "applovinMaxBannerRevenue";
  static constexpr const char* KEY_APPLOVIN_MAX_TOTAL_REVENUE = "applovinTotalAdRevenue";

  using AdInfo = platform::ads::AdInfo;
  using ErrorInfo = platform::ads::ErrorInfo;

  int consecutiveInterstitialFails = 0, consecutiveRewardedFails = 0;
  std::set<std::string> clickedInterstitials;  // units whose click was reported in this run

  ApplovinMaxAdEventListener();
  void Start() override;
  void OnDisable() override;

  void OnSdkInitializedEvent(const platform::ads::SdkConfiguration& sdkConfiguration);
  // Subscribes the twenty handlers below, once however often the SDK starts.
  void AddEventListeners();
  static float GetRetryDelay(int consecutiveFails);
  void LoadInterstitialAd();
  void LoadRewardedAd();
  void TrackAdClick(const std::string& type, const std::string& adUnitId, const std::string& networkName,
                    double revenue);
  static void PrintApplovinCallbackLogs(const std::string& message);

  // The handlers; `adInfo` and `errorInfo` may be absent.
  void OnBannerAdLoadedEvent(const std::string& adUnitId, const AdInfo* adInfo);
  void OnBannerAdFailedEvent(const std::string& adUnitId, const ErrorInfo* errorInfo);
  void OnBannerAdClickedEvent(const std::string& adUnitId, const AdInfo* adInfo);
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const AdInfo* adInfo);
  void OnInterstitialFailedEvent(const std::string& adUnitId, const ErrorInfo* errorInfo);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const ErrorInfo* errorInfo,
                                        const AdInfo* adInfo);
  void OnInterstitialClickedEvent(const std::string& adUnitId, const AdInfo* adInfo);
  void OnInterstitialDismissedEvent(const std::string& adUnitId, const AdInfo* adInfo);
  void OnInterstitialDisplayedEvent(const std::string& adUnitId, const AdInfo* adInfo);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const AdInfo* adInfo);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, const ErrorInfo* errorInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const ErrorInfo* errorInfo,
                                        const AdInfo* adInfo);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdInfo* adInfo);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const AdInfo* adInfo);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId, const AdInfo* adInfo);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const platform::ads::Reward& reward,
                                       const AdInfo* adInfo);
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo* adInfo);

 private:
  struct Subscription {
    std::function<void()> remove;
    bool keptWhenDisabled;
  };
  // Adds one handler to an SDK event, owned by this component.
  template <class Event, class Handler>
  void Subscribe(Event& event, Handler handler, bool keptWhenDisabled);
  void RemoveSubscriptions(bool all);

  std::vector<Subscription> subscriptions_;
};

}  // namespace Vx::ApplovinMax

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engagement/ads/ApplovinMaxAdEventListener.h"
#include "engine/Object.h"
#include "engine/math/Color.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/ads/HeaderBiddingSdk.h"

namespace Vx::ApplovinMax {

enum class AdStatus { NotRequested = 0, NoFill = 1, Filled = 2 };
const char* AdStatusName(AdStatus status);

// Between the ad manager and the mediation SDK: starts the SDK with the
// account's key, makes the banner and loads and shows interstitial and
// rewarded ads, with a header-bidding request in front of the banner and of
// the first interstitial. One instance, made on first use with its listener.
class ApplovinMaxController {
 public:
  static constexpr const char* SMART_BANNER_SLOT_NAME = "SmartBanner";

  // The instance, made on first use (again when its listener went with an
  // engine that was shut down).
  static ApplovinMaxController& Instance();

  engine::Ref<ApplovinMaxAdEventListener> applovinMaxAdEventListener;
  std::string bannerAdUnitID, interstitialAdUnitID, rewardedAdUnitID;
  std::function<void()> onAdSDKInitialized;
  engine::Color bannerBGColor{0, 0, 0, 0};
  platform::ads::BannerPosition bannerPosition = platform::ads::BannerPosition::BottomCenter;
  std::shared_ptr<platform::ads::HeaderBiddingSdk::AdRequest> bannerAdRequest, interstitialAdRequest;
  bool isFirstLoadInterstitial = true, isFirstLoadRewarded = true;
  AdStatus bannerStatus = AdStatus::NotRequested, interstitialStatus = AdStatus::NotRequested;

  void InstantiateApplovinMaxAdEventListener();
  void Init(const std::string& bannerAdUnitID, const std::string& interstitialAdUnitID,
            const std::string& rewardedAdUnitID, platform::ads::BannerPosition bannerPosition,
            engine::Color bannerBGColor, std::function<void()> onAdSDKInitialized);
  bool IsInterstitialLoaded() const;
  bool IsRewardedLoaded() const;
  void RequestBannerAd();
  void HideBanner(bool hide);
  void DestroyBannerAd();
  void LoadInterstitial();
  void ShowInterstitialAd();
  void LoadRewardedAd();
  void ShowRewardedAd();
  void OnApplicationFocus(bool focus);
  void OnSdkInitializedEvent(const platform::ads::SdkConfiguration& sdkConfiguration);

 private:
  void RequestAmazonBannerAd();
  void RequestMaxBannerAd(bool showBanner);
  void RequestAmazonInterstitial();
  // Logs when the SDK has not started or the banner has no unit.
  bool BannerUsable() const;
};

}  // namespace Vx::ApplovinMax

// The members of VxGameAdManager<T>; included where a game's subclass is
// instantiated.
#pragma once
#include <cstdio>
#include <set>

#include "core/BuildSettings.h"
#include "core/VxGameManager.h"
#include "data/AndroidANRInfo.h"
#include "engagement/ads/AdDeviceFacts.h"
#include "engagement/ads/ApplovinMaxController.h"
#include "engagement/ads/RandomVxAdPrefab.h"
#include "engagement/ads/VxGameAdManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/resources/Resources.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/ads/HeaderBiddingSdk.h"

namespace StandardModule {

namespace vx_ads {
constexpr const char* kFirstSession = "firstSession";
constexpr const char* kVxInterstitialsLeft = "vxinterstitialsleft";
constexpr float kVxBannerRefreshSeconds = 30;
}  // namespace vx_ads

template <class T>
VxGameAdManager<T>::VxGameAdManager()
    : applovinSdkKey(BuildSettings::Get("applovinSdkKey")), showLastInterstitialTime(engine::DateTime::Now()) {}

template <class T>
VxGameManager* VxGameAdManager<T>::Manager() {
  return engine::FindObjectOfType<VxGameManager>();
}

template <class T>
void VxGameAdManager<T>::Awake() {
  RegisterLive(this);
  // Not destroyed by the scene loads that follow the ad stage.
  engine::DontDestroyOnLoad(this->gameObject());
  this->RegisterMessage("StartAdSdk", &VxGameAdManager<T>::StartAdSdk);
}

template <class T>
bool VxGameAdManager<T>::IsRewardedLoaded() {
  if (DisplayVxInterstitial()) return true;  // the own full-screen ad stands in
  VxGameManager* manager = Manager();
  if (manager && manager->adNetwork == AdNetworkType::ApplovinMax)
    return Vx::ApplovinMax::ApplovinMaxController::Instance().IsRewardedLoaded();
  return false;
}

template <class T>
bool VxGameAdManager<T>::IsInterstitialLoaded() {
  VxGameManager* manager = Manager();
  return manager && manager->adNetwork == AdNetworkType::ApplovinMax &&
         Vx::ApplovinMax::ApplovinMaxController::Instance().IsInterstitialLoaded();
}

template <class T>
bool VxGameAdManager<T>::IsFirstSession() {
  _firstSession = _firstSession || engine::PlayerPrefs::GetInt(vx_ads::kFirstSession, 1) == 1;
  engine::PlayerPrefs::SetInt(vx_ads::kFirstSession, 0);
  return _firstSession;
}

template <class T>
bool VxGameAdManager<T>::DisplayVxBanner() {
  VxGameManager* manager = Manager();
  return engine::Time::realtimeSinceStartup() <= TimeToDisplayVxBanners && manager &&
         manager->GetVxAdsABC() == VxGameManager::VxAdsAB::FirstSession120Seconds && IsFirstSession();
}

template <class T>
bool VxGameAdManager<T>::DisplayVxInterstitial() {
  VxGameManager* manager = Manager();
  return IsFirstSession() && manager && manager->GetVxAdsABC() != VxGameManager::VxAdsAB::DontUseVxAtAll &&
         engine::PlayerPrefs::GetInt(vx_ads::kVxInterstitialsLeft, 1) > 0;
}

template <class T>
void VxGameAdManager<T>::WakeUp(std::function<void()> callback) {
  onAdSDKInitialized = std::move(callback);
  StartAdSdk();
}

template <class T>
void VxGameAdManager<T>::StartAdSdk() {
  engine::Debug::Log("Calling StartAdSdk.. Ads may now begin!");
  if (DisplayVxBanner()) {
    DestroyBanner();
    StartVxBannerAds();
    return;
  }
  VxGameManager* manager = Manager();
  const VxGameManager::VxAdsAB group = manager ? manager->GetVxAdsABC() : VxGameManager::VxAdsAB::DontUseVxAtAll;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(engine::Time::realtimeSinceStartup()));
  engine::Debug::Log(std::string("Not using Vx ads right away. Time since startup: ") + seconds +
                     " seconds - GetVxAdsABC: " + VxAdsABName(group) +
                     " - IsFirstSession: " + (IsFirstSession() ? "True" : "False"));
  if (AdDeviceFacts::IsCurrentDeviceExcluded(manager ? manager->deviceExclusionSettings : nullptr)) {
    OnAdSDKInitialized();
    return;
  }
  AndroidANRInfo::Instance().NewStateEvent("startAdSDK");
  engine::Debug::Log("starting GameAdManager");
  if (manager) {
    platform::ads::HeaderBiddingSdk::Initialize(BuildSettings::Get("_amazonAppKey"));
    platform::ads::HeaderBiddingSdk::SetMediationNetwork(platform::ads::HeaderBiddingSdk::MediationHint::AdMediationSdk);
  }
  auto unionOf = [](const UnitTable& table) {
    std::set<std::string> all;
    for (const auto& [network, ids] : table) all.insert(ids.begin(), ids.end());
    return all;
  };
  const bool noUnits = unionOf(_bannerDict).empty() && unionOf(_interstitialDict).empty() &&
                       unionOf(_rewardedDict).empty();
  if (noUnits || !manager || manager->adNetwork != AdNetworkType::ApplovinMax) return;
  auto firstOf = [](const UnitTable& table) {
    auto it = table.find("Applovin");
    return it == table.end() || it->second.empty() ? std::string() : it->second.front();
  };
  InitApplovinMax(firstOf(_bannerDict), firstOf(_interstitialDict), firstOf(_rewardedDict));
}

template <class T>
void VxGameAdManager<T>::InitApplovinMax(const std::string& allBannerAdUnit, const std::string& allInterstitialAdUnit,
                                         const std::string& allRewardedAdUnit) {
  StopVxBannerAds();
  if (!engine::Application::isDebugBuild() && !engine::Application::isEditor())
    platform::ads::AdMediationSdk::SetVerboseLogging(false);
  using platform::ads::BannerPosition;
  const BannerPosition position = bannerAdPosition_ == BannerAdPosition::Top      ? BannerPosition::TopCenter
                                  : bannerAdPosition_ == BannerAdPosition::Center ? BannerPosition::Centered
                                                                                  : BannerPosition::BottomCenter;
  Vx::ApplovinMax::ApplovinMaxController::Instance().Init(allBannerAdUnit, allInterstitialAdUnit, allRewardedAdUnit,
                                                          position, bannerBGColor, [] {
                                                            if (auto* live = IVxGameAdManager::Live())
                                                              live->OnAdSDKInitialized();
                                                          });
}

template <class T>
void VxGameAdManager<T>::OnAdSDKInitialized() {
  isAdSDKInitialized_ = true;
  if (onAdSDKInitialized) onAdSDKInitialized();
}

template <class T>
void VxGameAdManager<T>::showLoadedInterstitials(int) {
  engine::Debug::Log("Starting virtual showLoadedInsterstitials..");
  VxGameManager* manager = Manager();
  if (!manager) return;
  if (!manager->showAds) {
    engine::Debug::Log("Not showing ads because VxGameManager.Instance.showAds is false");
    return;
  }
  const engine::DateTime now = engine::DateTime::Now();
  const double elapsed = (now - showLastInterstitialTime).TotalSeconds();
  const double interval = manager->TimeBetweenInterstitials;
  if (elapsed > interval) {
    showLastInterstitialTime = now;
    switch (manager->adNetwork) {
      case AdNetworkType::ApplovinMax: Vx::ApplovinMax::ApplovinMaxController::Instance().ShowInterstitialAd(); break;
      case AdNetworkType::IronSource: break;
      case AdNetworkType::Admob: engine::Debug::LogError("AdNetworkType is Admob but USING_ADMOB is not defined"); break;
      default:
        engine::Debug::LogError("AdNetworkType is " + std::to_string(static_cast<int>(manager->adNetwork)) +
                                " but no case for it");
    }
    return;
  }
  char wait[32];
  std::snprintf(wait, sizeof wait, "%g", interval - elapsed);
  engine::Debug::Log(std::string("Not showing interstitial ad, need to wait ") + wait + " more seconds");
}

template <class T>
void VxGameAdManager<T>::loadAvailableInterstitials() {
  VxGameManager* manager = Manager();
  if (manager && manager->showAds && manager->adNetwork == AdNetworkType::ApplovinMax)
    Vx::ApplovinMax::ApplovinMaxController::Instance().LoadInterstitial();
}

template <class T>
void VxGameAdManager<T>::loadAvailableRewardedVideos() {
  VxGameManager* manager = Manager();
  if (manager && manager->hideRewarded != 0) {
    engine::Debug::Log("AdManager: loadAvailableRewardedVideos Return -  VxGameManager.Instance.hideRewarded.");
    return;
  }
  if (manager && manager->adNetwork == AdNetworkType::ApplovinMax)
    Vx::ApplovinMax::ApplovinMaxController::Instance().LoadRewardedAd();
}

template <class T>
void VxGameAdManager<T>::loadAvailableAppOpenAd() {
  VxGameManager* manager = Manager();
  if (manager && manager->GetExperimentValue("hideAppOpenAd", 0) != 0)
    engine::Debug::Log("AdManager: loadAvailableAppOpenAd Return -  VxGameManager.Instance.hideAppOpenAd.");
}

template <class T>
void VxGameAdManager<T>::showLoadedRewarded(int) {
  if (DisplayVxInterstitial()) {
    ShowVxFullScreenAd(true);
    return;
  }
  VxGameManager* manager = Manager();
  if (manager && manager->adNetwork == AdNetworkType::ApplovinMax)
    Vx::ApplovinMax::ApplovinMaxController::Instance().ShowRewardedAd();
}

template <class T>
void VxGameAdManager<T>::DestroyBanner() {
  VxGameManager* manager = Manager();
  if (manager && manager->adNetwork == AdNetworkType::ApplovinMax)
    Vx::ApplovinMax::ApplovinMaxController::Instance().DestroyBannerAd();
  OnBannerDestroyed();
  StopVxBannerAds();
}

template <class T>
void VxGameAdManager<T>::HideBanner(bool hide) {
  engine::Debug::Log(std::string("HideBanner(") + (hide ? "True" : "False") + ") called");
  VxGameManager* manager = Manager();
  if (!hide && !(manager && manager->showAds)) return;
  if (manager && manager->adNetwork == AdNetworkType::ApplovinMax)
    Vx::ApplovinMax::ApplovinMaxController::Instance().HideBanner(hide);
  if (hide) StopVxBannerAds();
}

template <class T>
void VxGameAdManager<T>::StartVxBannerAds() {
  // The next start is kept even with ads off, so the SDK still starts after
  // the first two minutes and rewarded ads (which the switch leaves on) load.
  if (!this->IsInvoking("StartAdSdk")) this->Invoke("StartAdSdk", vx_ads::kVxBannerRefreshSeconds);
  VxGameManager* manager = Manager();
  if (manager && !manager->showAds) return;
  engine::Debug::Log(std::string("Turning on a Vx Ad at location ") + BannerAdPositionName(bannerAdPosition_));
  using ::RandomVxAdPrefab;
  using StandardModules::Ads::VxAdType;
  if (!RandomVxAdPrefab::Registered(VxAdType::VxBanner)) {
    const char* resource = bannerAdPosition_ == BannerAdPosition::Bottom ? "VxBannerBottom" : "VxBannerTop";
    if (auto host = engine::Resources::Load<engine::GameObjectTemplate>(resource)) host->Instantiate();
  }
  if (RandomVxAdPrefab* host = RandomVxAdPrefab::Registered(VxAdType::VxBanner)) host->StartAd();
}

template <class T>
void VxGameAdManager<T>::StopVxBannerAds() {
  using StandardModules::Ads::VxAdType;
  if (RandomVxAdPrefab* host = RandomVxAdPrefab::Registered(VxAdType::VxBanner)) {
    engine::Debug::Log(std::string("Stopping Vx ad ") + StandardModules::Ads::VxAdTypeName(VxAdType::VxBanner) + "..");
    host->StopAd();
  }
}

template <class T>
void VxGameAdManager<T>::ShowVxFullScreenAd(bool rewarded) {
  engine::PlayerPrefs::SetInt(vx_ads::kVxInterstitialsLeft, engine::PlayerPrefs::GetInt(vx_ads::kVxInterstitialsLeft, 0) - 1);
  engine::Debug::Log("ShowVxFullScreenAd() called");
  using StandardModules::Ads::VxAdType;
  if (!RandomVxAdPrefab::Registered(VxAdType::VxInterstitial)) {
    if (auto host = engine::Resources::Load<engine::GameObjectTemplate>("VxInterstitial")) {
      if (engine::GameObject* made = host->Instantiate())
        if (auto* prefab = made->GetComponent<RandomVxAdPrefab>()) {
          prefab->rewarded = rewarded;
          RandomVxAdPrefab::AdInstances()[VxAdType::VxInterstitial] = prefab;
        }
    }
  }
  if (RandomVxAdPrefab* host = RandomVxAdPrefab::Registered(VxAdType::VxInterstitial)) host->StartAd();
}

template <class T>
void VxGameAdManager<T>::OnApplicationFocus(bool focused) {
  VxGameManager* manager = Manager();
  if (manager && manager->adNetwork == AdNetworkType::ApplovinMax)
    Vx::ApplovinMax::ApplovinMaxController::Instance().OnApplicationFocus(focused);
}

template <class T>
void VxGameAdManager<T>::OnRewardedVideoReceivedReward() {
  OnRewardedVideoRewardGivenCallback();
}

template <class T>
void VxGameAdManager<T>::OnRewardedVideoDismissed() {
  AdDeviceFacts::ShowStatusBar();
  OnRewardedVideoDismissedCallback();
}

template <class T>
void VxGameAdManager<T>::OnRewardedVideoLoaded() {
  OnRewardedVideoLoadedCallback();
}

template <class T>
void VxGameAdManager<T>::OnRewardedAdFailedToDisplay() {
  OnRewardedAdFailedToDisplayCallback();
}

template <class T>
void VxGameAdManager<T>::OnInterstitialDismissed() {
  AdDeviceFacts::ShowStatusBar();
  showLastInterstitialTime = engine::DateTime::Now();
  OnInterstitialDismissedCallback();
}

template <class T>
void VxGameAdManager<T>::OnInterstitialLoaded() {
  OnInterstitialLoadedCallback();
}

template <class T>
void VxGameAdManager<T>::OnInterstitialFailedToShow() {
  OnInterstitialFailedToShowCallback();
}

template <class T>
void VxGameAdManager<T>::OnInterstitialShown() {
  OnInterstitialShownCallback();
}

template <class T>
void VxGameAdManager<T>::OnBannerLoaded() {
  OnBannerLoadedCallback();
}

template <class T>
void VxGameAdManager<T>::OnBannerDestroyed() {
  OnBannerDestroyedCallback();
}

}  // namespace StandardModule

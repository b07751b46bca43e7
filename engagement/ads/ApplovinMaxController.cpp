/*
 * Starts the ad mediation SDK and requests, shows and hides its banner, interstitial and rewarded
 * ads. Init stores the ad units and starts the SDK; the SDK's start event then requests a banner
 * directly and has the ad manager load the other two kinds. Banners, and the first interstitial,
 * go through the header bidding SDK, whose answer is attached to the ad unit before the mediation
 * SDK is asked for the ad. A single shared instance holds the units, statuses and pending
 * requests, and late callbacks fetch it again through Instance.
 */
#include "engagement/ads/ApplovinMaxController.h"

#include "core/BuildSettings.h"
#include "core/VxGameManager.h"
#include "engagement/ads/AdAnalytics.h"
#include "engagement/ads/IVxGameAdManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Vx::ApplovinMax {
namespace {

using platform::ads::AdMediationSdk;
using platform::ads::HeaderBiddingSdk;

constexpr const char* kNotInitialized = "Applovin is not initialized yet.";
constexpr const char* kNoBannerUnit = "No banner ad unit to Init banner";
constexpr const char* kNoInterstitialUnit = "No interstitial ad unit to Init interstitial";
constexpr const char* kNoRewardedUnit = "No rewarded ad unit to Init rewarded";
// Its address is the key, not its value, so Init can find and remove the handler it added earlier.
const int kStartHandlerOwner = 0;  // identifies the controller's start handler on the SDK's event

std::unique_ptr<ApplovinMaxController>& Slot() {
  static std::unique_ptr<ApplovinMaxController> instance;
  return instance;
}

void Log(const std::string& line) { engine::Debug::Log(line); }

// A non-fatal report to the crash reporter and a log line.
void ReportAndLog(const std::string& report, const std::string& line) {
  AdAnalytics::ReportError(report);
  Log(line);
}

}  // namespace

const char* AdStatusName(AdStatus status) {
  switch (status) {
    case AdStatus::NotRequested: return "NotRequested";
    case AdStatus::NoFill: return "NoFill";
    case AdStatus::Filled: return "Filled";
  }
  // Reached by a value outside the enumeration, such as one cast from an integer.
  return "";
}

ApplovinMaxController& ApplovinMaxController::Instance() {
  auto& instance = Slot();
  // The controller is also rebuilt when its listener is gone. That destroys the previous object,
  // so callers should fetch the instance each time and not hold on to the reference.
  if (!instance || !instance->applovinMaxAdEventListener) {
    instance = std::make_unique<ApplovinMaxController>();
    instance->InstantiateApplovinMaxAdEventListener();
  }
  return *instance;
}

void ApplovinMaxController::InstantiateApplovinMaxAdEventListener() {
  // A listener already in the scene is reused; otherwise one is created on an object of its own.
  applovinMaxAdEventListener = engine::FindObjectOfType<ApplovinMaxAdEventListener>();
  if (!applovinMaxAdEventListener) {
    engine::GameObject* go = engine::GameObject::Create("ApplovinMaxAdEventListener");
    go->setTag("ApplovinMaxAdEventListener");
    applovinMaxAdEventListener = go->AddComponent<ApplovinMaxAdEventListener>();
  }
  ApplovinMaxAdEventListener* listener = applovinMaxAdEventListener.get();
  AdMediationSdk::OnSdkInitializedEvent().Add(
      [listener](platform::ads::SdkConfiguration c) { listener->OnSdkInitializedEvent(c); },
      static_cast<const engine::Object*>(listener));
}

void ApplovinMaxController::Init(const std::string& banner, const std::string& interstitial,
                                 const std::string& rewarded, platform::ads::BannerPosition position,
                                 engine::Color color, std::function<void()> started) {
  onAdSDKInitialized = std::move(started);
  // After the listener's handler; once, however often the SDK is started.
  auto& event = AdMediationSdk::OnSdkInitializedEvent();
  event.RemoveAll(&kStartHandlerOwner);
  // The handler asks for the instance when the event arrives and does not capture this, because
  // Instance may have replaced the object by then.
  event.Add([](platform::ads::SdkConfiguration c) { Instance().OnSdkInitializedEvent(c); }, &kStartHandlerOwner);
  // The start handler reads these values, so they must be stored before InitializeSdk is called
  // below.
  bannerAdUnitID = banner;
  interstitialAdUnitID = interstitial;
  rewardedAdUnitID = rewarded;
  bannerPosition = position;
  bannerBGColor = color;
  AdMediationSdk::SetSdkKey(StandardModule::BuildSettings::Get("applovinSdkKey"));
  AdMediationSdk::SetVerboseLogging(false);
  AdMediationSdk::InitializeSdk();
  AdMediationSdk::SetCreativeDebuggerEnabled(false);
}

// Mutes the ads and runs the caller's callback before any ad is requested. A format with an empty
// unit id is logged and skipped without holding up the others.
void ApplovinMaxController::OnSdkInitializedEvent(const platform::ads::SdkConfiguration&) {
  AdMediationSdk::SetMuted(true);
  if (onAdSDKInitialized) onAdSDKInitialized();
  if (bannerAdUnitID.empty())
    Log(kNoBannerUnit);
  else
    RequestBannerAd();
  if (interstitialAdUnitID.empty()) {
    Log(kNoInterstitialUnit);
  } else if (auto* manager = StandardModule::IVxGameAdManager::Live()) {
    manager->loadAvailableInterstitials();
  }
  if (rewardedAdUnitID.empty()) {
    Log(kNoRewardedUnit);
  } else if (auto* manager = StandardModule::IVxGameAdManager::Live()) {
    manager->loadAvailableRewardedVideos();
  }
}

bool ApplovinMaxController::IsInterstitialLoaded() const {
  // The order matters: the SDK is asked about the unit only once it is initialized and the id is
  // known not to be empty.
  return AdMediationSdk::IsInitialized() && !interstitialAdUnitID.empty() &&
         AdMediationSdk::IsInterstitialReady(interstitialAdUnitID);
}

bool ApplovinMaxController::IsRewardedLoaded() const {
  return AdMediationSdk::IsInitialized() && !rewardedAdUnitID.empty() &&
         AdMediationSdk::IsRewardedAdReady(rewardedAdUnitID);
}

// The shared check for hiding, showing and destroying the banner, which logs why it fails.
// RequestBannerAd makes its own checks because it also records NoFill.
bool ApplovinMaxController::BannerUsable() const {
  if (!AdMediationSdk::IsInitialized()) {
    Log(kNotInitialized);
    return false;
  }
  if (bannerAdUnitID.empty()) {
    Log(kNoBannerUnit);
    return false;
  }
  return true;
}

void ApplovinMaxController::RequestBannerAd() {
  auto* manager = engine::FindObjectOfType<StandardModule::VxGameManager>();
  // With ads switched off the request ends silently and the status stays as it was. Without a game
  // manager it goes ahead.
  if (manager && !manager->showAds) return;
  if (!AdMediationSdk::IsInitialized()) {
    Log(kNotInitialized);
    return;
  }
  if (bannerAdUnitID.empty()) {
    Log(kNoBannerUnit);
    bannerStatus = AdStatus::NoFill;
    return;
  }
  RequestAmazonBannerAd();
  // Set as soon as the request has been handed over; the status does not wait for the bidding
  // answer.
  bannerStatus = AdStatus::Filled;
  Log("Ads - Got real banner fill");
}

void ApplovinMaxController::RequestAmazonBannerAd() {
  // The previous request's fetching is ended before its object is replaced, so two banner requests
  // do not run side by side.
  if (bannerAdRequest) bannerAdRequest->DisposeFetch();
  using StandardModule::BuildSettings;
  // Tablets ask for a 728 by 90 banner and other devices for 320 by 50, each with its own slot id
  // from the build settings.
  bannerAdRequest = AdMediationSdk::IsTablet()
                        ? HeaderBiddingSdk::BannerRequest(728, 90, BuildSettings::Get("_amazonBannerTabletUUID"))
                        : HeaderBiddingSdk::BannerRequest(320, 50, BuildSettings::Get("_amazonBannerUUID"));
  bannerAdRequest->LoadAd(
      [](const HeaderBiddingSdk::AdResponse& response) {
        ApplovinMaxController& self = Instance();
        AdMediationSdk::SetBannerLocalExtraParameter(self.bannerAdUnitID, "amazon_ad_response", response);
        self.RequestMaxBannerAd(true);
      },
      [](const HeaderBiddingSdk::AdError& error) {
        // A failed bid does not cost the banner: the error is attached to the unit in place of the
        // response and the banner is created all the same.
        ApplovinMaxController& self = Instance();
        Log("On Amazon banner load error for Applovin : " + error.ToString());
        AdMediationSdk::SetBannerLocalExtraParameter(self.bannerAdUnitID, "amazon_ad_error", error);
        self.RequestMaxBannerAd(true);
      });
}

// The banner has to exist before its colour is set and it is shown, so CreateBanner comes first.
void ApplovinMaxController::RequestMaxBannerAd(bool showBanner) {
  AdMediationSdk::CreateBanner(bannerAdUnitID, bannerPosition);
  AdMediationSdk::SetBannerBackgroundColor(bannerAdUnitID, bannerBGColor);
  if (showBanner) AdMediationSdk::ShowBanner(bannerAdUnitID);
}

void ApplovinMaxController::HideBanner(bool hide) {
  // Hiding does not destroy the banner, so it can be shown again without a new request.
  if (!BannerUsable()) return;
  if (hide)
    AdMediationSdk::HideBanner(bannerAdUnitID);
  else
    AdMediationSdk::ShowBanner(bannerAdUnitID);
}

void ApplovinMaxController::DestroyBannerAd() {
  if (BannerUsable()) AdMediationSdk::DestroyBanner(bannerAdUnitID);
}

void ApplovinMaxController::LoadInterstitial() {
  // An SDK that has not started leaves the status alone, while a missing unit sets it to NoFill.
  // Both cases also go to the crash reporter.
  if (!AdMediationSdk::IsInitialized()) {
    ReportAndLog("Applovin is not initialized yet. Interstitial", kNotInitialized);
    return;
  }
  if (interstitialAdUnitID.empty()) {
    interstitialStatus = AdStatus::NoFill;
    ReportAndLog(kNoInterstitialUnit, kNoInterstitialUnit);
    return;
  }
  // An ad that is ready but not yet shown is kept, and no second load is started over it.
  if (AdMediationSdk::IsInterstitialReady(interstitialAdUnitID)) {
    ReportAndLog("interstitial already loaded", "interstitial already loaded");
    return;
  }
  RequestAmazonInterstitial();
  Log("Ads - Got real interstitial fill");
  interstitialStatus = AdStatus::Filled;
}

void ApplovinMaxController::RequestAmazonInterstitial() {
  // Bidding is used for the first interstitial alone; later loads go straight to the mediation
  // SDK. The flag is cleared before the answer arrives and stays cleared even if the bid fails.
  if (!isFirstLoadInterstitial) {
    AdMediationSdk::LoadInterstitial(interstitialAdUnitID);
    return;
  }
  isFirstLoadInterstitial = false;
  interstitialAdRequest =
      HeaderBiddingSdk::InterstitialRequest(StandardModule::BuildSettings::Get("_amazonInterstitialUUID"));
  // Both outcomes end in a load. The response or error must be attached to the unit first, so that
  // the load can take it into account.
  interstitialAdRequest->LoadAd(
      [](const HeaderBiddingSdk::AdResponse& response) {
        const std::string& unit = Instance().interstitialAdUnitID;
        Log("On Amazon intersitial onSuccess for Applovin : " + response.ToString());
        AdMediationSdk::SetInterstitialLocalExtraParameter(unit, "amazon_ad_response", response);
        AdMediationSdk::LoadInterstitial(unit);
      },
      [](const HeaderBiddingSdk::AdError& error) {
        const std::string& unit = Instance().interstitialAdUnitID;
        AdMediationSdk::SetInterstitialLocalExtraParameter(unit, "amazon_ad_error", error);
        AdMediationSdk::LoadInterstitial(unit);
      });
}

void ApplovinMaxController::ShowInterstitialAd() {
  Log("Starting ShowInterstitialAd..");
  // With no ad ready this returns after a log line and does not start a load; the caller has to
  // request one.
  if (!IsInterstitialLoaded()) {
    Log("Interstitial ad not loaded");
    return;
  }
  Log("interstitial ad ready");
  AdMediationSdk::ShowInterstitial(interstitialAdUnitID);
}

// Simpler than the interstitial path: no bidding, no status and no check for an ad that is already
// loaded.
void ApplovinMaxController::LoadRewardedAd() {
  if (!AdMediationSdk::IsInitialized()) {
    ReportAndLog("Applovin is not initialized yet. Rewarded", kNotInitialized);
    return;
  }
  if (rewardedAdUnitID.empty()) {
    ReportAndLog(kNoRewardedUnit, kNoRewardedUnit);
    return;
  }
  AdMediationSdk::LoadRewardedAd(rewardedAdUnitID);
}

void ApplovinMaxController::ShowRewardedAd() {
  if (IsRewardedLoaded())
    AdMediationSdk::ShowRewardedAd(rewardedAdUnitID);
  else
    Log("rewarded ad not loaded");
}

// Runs the same checks whether focus is gained or lost. It reports a missing SDK start or listener
// but does not repair either.
void ApplovinMaxController::OnApplicationFocus(bool) {
  if (!AdMediationSdk::IsInitialized()) {
    ReportAndLog("Applovin is not initialized yet. Interstitial OnApplicationFocus ",
                 "Applovin is not initialized yet. OnApplicationFocus");
    return;
  }
  if (!applovinMaxAdEventListener)
    ReportAndLog("Applovin event listener not found OnApplicationFocus",
                 "Applovin event listener not found OnApplicationFocus");
}

}  // namespace Vx::ApplovinMax

/*
 * Links the mediation SDK's events to the game's ad manager and its statistics. When the SDK
 * reports its start, the handlers are subscribed and stored revenue may be sent on; from then on
 * the SDK's callbacks drive everything. A load success clears its format's failure count, while a
 * load failure raises it and schedules another load through Invoke, which ends in the ad manager.
 * Banner counts and revenue sums live in the player prefs and so outlast a run, whereas the
 * failure counts and the set of clicked units last as long as this component.
 */
#include "engagement/ads/ApplovinMaxAdEventListener.h"

#include <algorithm>
#include <cmath>

#include "core/DDOL.h"
#include "core/VxGameManager.h"
#include "data/analytics/PlayerStat.h"
#include "engagement/ads/AdAnalytics.h"
#include "engagement/ads/IVxGameAdManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace Vx::ApplovinMax {
namespace {

using platform::ads::AdMediationSdk;
using StandardModule::IVxGameAdManager;

// Looked up afresh on each call and null when the scene has no such object, so callers check the
// result.
StandardModule::VxGameManager* Manager() { return engine::FindObjectOfType<StandardModule::VxGameManager>(); }

// Runs f on the live ad manager. With none alive the call is dropped without a log line, so
// handlers need no check of their own.
template <class F>
void OnAdManager(F f) {
  if (IVxGameAdManager* manager = IVxGameAdManager::Live()) f(*manager);
}

// The parts the failure lines carry: the code's name, the waterfall, the message.
std::string ErrorParts(const platform::ads::ErrorInfo* e) {
  if (!e) return " :  : ";
  return std::string(platform::ads::ErrorCodeName(e->Code)) + " : " + e->AdLoadFailureInfo + " : " + e->Message;
}

}  // namespace

// These names are the ones the load-failure handlers pass to Invoke. Renaming one here without
// changing the string there would break the delayed retry.
ApplovinMaxAdEventListener::ApplovinMaxAdEventListener() {
  RegisterMessage("LoadInterstitialAd", &ApplovinMaxAdEventListener::LoadInterstitialAd);
  RegisterMessage("LoadRewardedAd", &ApplovinMaxAdEventListener::LoadRewardedAd);
}

void ApplovinMaxAdEventListener::Start() {
  // An object that already has the component keeps it with the tag it was given.
  if (GetComponent<StandardModule::DDOL>()) return;
  auto* ddol = gameObject()->AddComponent<StandardModule::DDOL>();
  ddol->uniqueTagForThisDDOL = "ApplovinMaxAdEventListener";
}

// Takes off the handlers subscribed with a false last argument. Banner and interstitial clicks and
// the interstitial display stay on, so they are still counted while the component is disabled.
void ApplovinMaxAdEventListener::OnDisable() { RemoveSubscriptions(false); }

void ApplovinMaxAdEventListener::OnSdkInitializedEvent(const platform::ads::SdkConfiguration&) {
  // The handlers go on before anything is loaded: the controller's own start handler, which
  // requests the first ads, is added to the SDK's event after this one.
  AddEventListeners();
  StandardModule::VxGameManager* manager = Manager();
  // The sum that OnAdRevenuePaidEvent has built up, possibly over earlier runs.
  const float total = engine::PlayerPrefs::GetFloat(KEY_APPLOVIN_MAX_TOTAL_REVENUE, 0);
  // Without a game manager, or with its flag off, the sum is left in the prefs and goes on growing
  // until a later start.
  if (manager && manager->sendAdRevenueEventToKochava && total > 0) {
    try {
      AdAnalytics::SendRevenueToAttribution(total);
    } catch (const std::exception&) {
      engine::Debug::Log("VxGS / Kochava not initialized yet");
    }
    engine::PlayerPrefs::SetFloat(KEY_APPLOVIN_MAX_TOTAL_REVENUE, 0);
  }
}

template <class Event, class Handler>
void ApplovinMaxAdEventListener::Subscribe(Event& event, Handler handler, bool keptWhenDisabled) {
  // The token identifies this handler when it is removed. The removal closure holds the event by
  // reference, so the event must outlive the subscription.
  auto token = event.Add(std::move(handler), static_cast<const engine::Object*>(this));
  subscriptions_.push_back({[&event, token] { event.Remove(token); }, keptWhenDisabled});
}

void ApplovinMaxAdEventListener::RemoveSubscriptions(bool all) {
  // The handlers leave the SDK's events first, then their records are erased by the same
  // condition. The two conditions must stay alike, or a record would be lost while its handler is
  // still attached.
  for (auto& s : subscriptions_)
    if (all || !s.keptWhenDisabled) s.remove();
  std::erase_if(subscriptions_, [all](const Subscription& s) { return all || !s.keptWhenDisabled; });
}

void ApplovinMaxAdEventListener::AddEventListeners() {
  engine::Debug::Log("AddEventListeners for Applovin");
  // The SDK reports every start: the handlers are put on once.
  RemoveSubscriptions(true);
  using Id = const std::string&;
  using Info = AdInfo;
  auto& banner = AdMediationSdk::Banner();
  // The lambdas take the info and error by value and pass on the address of that copy. The pointer
  // is valid during the call alone, so a handler must copy what it wants to keep.
  Subscribe(banner.OnAdLoadedEvent, [this](Id id, Info info) { OnBannerAdLoadedEvent(id, &info); }, false);
  Subscribe(banner.OnAdLoadFailedEvent, [this](Id id, ErrorInfo e) { OnBannerAdFailedEvent(id, &e); }, false);
  Subscribe(banner.OnAdClickedEvent, [this](Id id, Info info) { OnBannerAdClickedEvent(id, &info); }, true);
  auto& inter = AdMediationSdk::Interstitial();
  Subscribe(inter.OnAdLoadedEvent, [this](Id id, Info info) { OnInterstitialLoadedEvent(id, &info); }, false);
  Subscribe(inter.OnAdLoadFailedEvent, [this](Id id, ErrorInfo e) { OnInterstitialFailedEvent(id, &e); }, false);
  Subscribe(
      inter.OnAdDisplayFailedEvent,
      [this](Id id, ErrorInfo e, Info info) { InterstitialFailedToDisplayEvent(id, &e, &info); }, false);
  Subscribe(inter.OnAdClickedEvent, [this](Id id, Info info) { OnInterstitialClickedEvent(id, &info); }, true);
  Subscribe(inter.OnAdHiddenEvent, [this](Id id, Info info) { OnInterstitialDismissedEvent(id, &info); }, false);
  Subscribe(inter.OnAdDisplayedEvent, [this](Id id, Info info) { OnInterstitialDisplayedEvent(id, &info); }, true);
  auto& rewarded = AdMediationSdk::Rewarded();
  Subscribe(rewarded.OnAdLoadedEvent, [this](Id id, Info info) { OnRewardedAdLoadedEvent(id, &info); }, false);
  Subscribe(rewarded.OnAdLoadFailedEvent, [this](Id id, ErrorInfo e) { OnRewardedAdFailedEvent(id, &e); }, false);
  Subscribe(
      rewarded.OnAdDisplayFailedEvent,
      [this](Id id, ErrorInfo e, Info info) { OnRewardedAdFailedToDisplayEvent(id, &e, &info); }, false);
  Subscribe(rewarded.OnAdDisplayedEvent, [this](Id id, Info info) { OnRewardedAdDisplayedEvent(id, &info); }, false);
  Subscribe(rewarded.OnAdClickedEvent, [this](Id id, Info info) { OnRewardedAdClickedEvent(id, &info); }, false);
  Subscribe(rewarded.OnAdHiddenEvent, [this](Id id, Info info) { OnRewardedAdDismissedEvent(id, &info); }, false);
  Subscribe(
      rewarded.OnAdReceivedRewardEvent,
      [this](Id id, platform::ads::Reward r, Info info) { OnRewardedAdReceivedRewardEvent(id, r, &info); }, false);
  // One handler serves all four formats, because the impression event reads the format from the ad
  // info.
  auto revenue = [this](Id id, Info info) { OnAdRevenuePaidEvent(id, &info); };
  Subscribe(inter.OnAdRevenuePaidEvent, revenue, false);
  Subscribe(rewarded.OnAdRevenuePaidEvent, revenue, false);
  Subscribe(banner.OnAdRevenuePaidEvent, revenue, false);
  Subscribe(AdMediationSdk::MRec().OnAdRevenuePaidEvent, revenue, false);
}

// The delay before the next load, from the number of failures in a row. By default it doubles up
// to the sixth failure and is capped by the manager's limit: with a limit of 30, three failures
// give 8 and five give 30 instead of 32. Experiment value 1 grows by 10 per failure with no cap,
// so seven give 70; value 2 is the same with the cap. Without a manager the doubling stops at the
// fourth failure, at 16.
float ApplovinMaxAdEventListener::GetRetryDelay(int consecutiveFails) {
  StandardModule::VxGameManager* manager = Manager();
  if (!manager) return std::pow(2.0f, static_cast<float>(std::min(4, consecutiveFails)));
  const float most = static_cast<float>(manager->MaxAdRefetchDelay);
  const float linear = 10.0f * static_cast<float>(consecutiveFails);
  switch (manager->GetExperimentValue("adRefreshLogic", 0)) {
    case 1: return linear;
    case 2: return std::min(linear, most);
    default: return std::min(std::pow(2.0f, static_cast<float>(std::min(6, consecutiveFails))), most);
  }
}

// Asks the ad manager, not the SDK, to load. Reached through Invoke after a failed load, and
// directly after an ad was dismissed or could not be displayed.
void ApplovinMaxAdEventListener::LoadInterstitialAd() {
  OnAdManager([](IVxGameAdManager& m) { m.loadAvailableInterstitials(); });
}

void ApplovinMaxAdEventListener::LoadRewardedAd() {
  OnAdManager([](IVxGameAdManager& m) { m.loadAvailableRewardedVideos(); });
}

// The record's general fields are reused here: counter holds the network, end_state the revenue
// text and ad_type the ad unit id. In the "Ad View" events ad_type holds the kind of ad instead.
void ApplovinMaxAdEventListener::TrackAdClick(const std::string& type, const std::string& adUnitId,
                                              const std::string& networkName, double revenue) {
  StandardModule::PlayerStat stat;
  stat.counter = networkName;
  stat.type = type;
  stat.end_state = AdAnalytics::RevenueText(revenue);
  stat.ad_type = adUnitId;
  stat.SendEvent("AdClick");
}

void ApplovinMaxAdEventListener::PrintApplovinCallbackLogs(const std::string& message) { engine::Debug::Log(message); }

void ApplovinMaxAdEventListener::OnBannerAdLoadedEvent(const std::string&, const AdInfo* adInfo) {
  // The count and the revenue sum are kept in the prefs, so a batch can span several runs. The
  // first nine loads are just stored; the tenth finds 9, adds its own revenue, sends the sum and
  // sets both back to 0.
  const int loads = engine::PlayerPrefs::GetInt(KEY_APPLOVIN_MAX_BANNER_IMPRESSION, 0);
  float revenue = engine::PlayerPrefs::GetFloat(KEY_APPLOVIN_MAX_BANNER_REVENUE, 0);
  if (adInfo) revenue += static_cast<float>(adInfo->Revenue);
  if (loads == 9) {
    // One event stands for ten banner loads.
    StandardModule::PlayerStat stat;
    stat.ad_type = "banner";
    stat.end_state = AdAnalytics::RevenueText(revenue);
    stat.SendAdEvent("Ad View");
    engine::PlayerPrefs::SetInt(KEY_APPLOVIN_MAX_BANNER_IMPRESSION, 0);
    engine::PlayerPrefs::SetFloat(KEY_APPLOVIN_MAX_BANNER_REVENUE, 0);
    return;
  }
  engine::PlayerPrefs::SetInt(KEY_APPLOVIN_MAX_BANNER_IMPRESSION, loads + 1);
  engine::PlayerPrefs::SetFloat(KEY_APPLOVIN_MAX_BANNER_REVENUE, revenue);
}

void ApplovinMaxAdEventListener::OnBannerAdFailedEvent(const std::string& adUnitId, const ErrorInfo* errorInfo) {
  PrintApplovinCallbackLogs("ApplovinMax banner OnAdFailedToLoad : " + adUnitId + ErrorParts(errorInfo));
}

void ApplovinMaxAdEventListener::OnBannerAdClickedEvent(const std::string& adUnitId, const AdInfo* adInfo) {
  // A click without ad info is still reported, with an empty network name and a revenue of 0.
  TrackAdClick("banner", adUnitId, adInfo ? adInfo->NetworkName : "", adInfo ? adInfo->Revenue : 0);
}

void ApplovinMaxAdEventListener::OnInterstitialLoadedEvent(const std::string&, const AdInfo*) {
  // A success ends the row of failures, so the next failure is again counted as the first.
  consecutiveInterstitialFails = 0;
  OnAdManager([](IVxGameAdManager& m) { m.OnInterstitialLoaded(); });
}

void ApplovinMaxAdEventListener::OnInterstitialFailedEvent(const std::string& adUnitId, const ErrorInfo* errorInfo) {
  PrintApplovinCallbackLogs("ApplovinMax interstitial OnInterstitialFailedEvent : " + adUnitId + ErrorParts(errorInfo));
  // Raised before the delay is worked out, so a first failure already waits 2 under the default
  // rule, if the manager's limit allows it.
  ++consecutiveInterstitialFails;
  Invoke("LoadInterstitialAd", GetRetryDelay(consecutiveInterstitialFails));
}

void ApplovinMaxAdEventListener::InterstitialFailedToDisplayEvent(const std::string& adUnitId,
                                                                  const ErrorInfo* errorInfo, const AdInfo*) {
  // The manager hears of the failure before it is asked for another ad. That load is requested at
  // once, but the raised count lengthens the wait if it fails too.
  OnAdManager([](IVxGameAdManager& m) { m.OnInterstitialFailedToShow(); });
  ++consecutiveInterstitialFails;
  LoadInterstitialAd();
  PrintApplovinCallbackLogs("ApplovinMax interstitial InterstitialFailedToDisplayEvent : " + adUnitId +
                            ErrorParts(errorInfo));
}

void ApplovinMaxAdEventListener::OnInterstitialClickedEvent(const std::string& adUnitId, const AdInfo* adInfo) {
  // insert reports false for a unit already in the set, so repeated clicks on the same unit send
  // one event.
  if (!clickedInterstitials.insert(adUnitId).second) return;
  TrackAdClick("interstitial", adUnitId, adInfo ? adInfo->NetworkName : "", adInfo ? adInfo->Revenue : 0);
}

void ApplovinMaxAdEventListener::OnInterstitialDismissedEvent(const std::string&, const AdInfo*) {
  // The manager handles the dismissal first and is then asked for the next ad.
  OnAdManager([](IVxGameAdManager& m) { m.OnInterstitialDismissed(); });
  LoadInterstitialAd();
}

void ApplovinMaxAdEventListener::OnInterstitialDisplayedEvent(const std::string&, const AdInfo* adInfo) {
  StandardModule::PlayerStat stat;
  stat.ad_type = "interstitial";
  // Without ad info the event is still sent, with end_state left as the record was created.
  if (adInfo) stat.end_state = AdAnalytics::RevenueText(adInfo->Revenue);
  stat.SendAdEvent("Ad View");
  OnAdManager([](IVxGameAdManager& m) { m.OnInterstitialShown(); });
}

void ApplovinMaxAdEventListener::OnRewardedAdLoadedEvent(const std::string&, const AdInfo*) {
  consecutiveRewardedFails = 0;
  OnAdManager([](IVxGameAdManager& m) { m.OnRewardedVideoLoaded(); });
}

void ApplovinMaxAdEventListener::OnRewardedAdFailedEvent(const std::string& adUnitId, const ErrorInfo* errorInfo) {
  // Missing error info skips the log line alone; the failure is still counted and the retry
  // scheduled.
  if (errorInfo)
    PrintApplovinCallbackLogs("ApplovinMax rewarded OnRewardedAdFailedEvent : " + adUnitId + ErrorParts(errorInfo));
  ++consecutiveRewardedFails;
  Invoke("LoadRewardedAd", GetRetryDelay(consecutiveRewardedFails));
}

void ApplovinMaxAdEventListener::OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                                                  const ErrorInfo* errorInfo, const AdInfo*) {
  PrintApplovinCallbackLogs("ApplovinMax rewarded OnRewardedAdFailedToDisplayEvent : " + adUnitId +
                            ErrorParts(errorInfo));
  OnAdManager([](IVxGameAdManager& m) { m.OnRewardedAdFailedToDisplay(); });
  LoadRewardedAd();
}

void ApplovinMaxAdEventListener::OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdInfo* adInfo) {
  StandardModule::PlayerStat stat;
  stat.ad_type = "rewarded";
  // Without ad info the ad unit id takes the place of the revenue text.
  stat.end_state = adInfo ? AdAnalytics::RevenueText(adInfo->Revenue) : adUnitId;
  stat.SendEvent("Ad View");
}

void ApplovinMaxAdEventListener::OnRewardedAdClickedEvent(const std::string& adUnitId, const AdInfo* adInfo) {
  // Uses the same set as the interstitial clicks, so a unit id reported by either handler is not
  // reported again by the other.
  if (!clickedInterstitials.insert(adUnitId).second) return;
  TrackAdClick("rewarded", adUnitId, adInfo ? adInfo->NetworkName : "", adInfo ? adInfo->Revenue : 0);
}

void ApplovinMaxAdEventListener::OnRewardedAdDismissedEvent(const std::string&, const AdInfo*) {
  OnAdManager([](IVxGameAdManager& m) { m.OnRewardedVideoDismissed(); });
  LoadRewardedAd();
}

void ApplovinMaxAdEventListener::OnRewardedAdReceivedRewardEvent(const std::string&, const platform::ads::Reward&,
                                                                 const AdInfo*) {
  // The reward's contents are not passed on; the manager is told just that one was received.
  OnAdManager([](IVxGameAdManager& m) { m.OnRewardedVideoReceivedReward(); });
}

void ApplovinMaxAdEventListener::OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo* adInfo) {
  if (!adInfo) return;
  // The impression goes out at once, while the revenue is also added to the stored sum for the
  // attribution SDK: 1.25 stored plus 0.012 paid leaves about 1.262.
  AdAnalytics::LogAdImpression(adInfo->NetworkName, adUnitId, adInfo->AdFormat, adInfo->Revenue);
  const float total = engine::PlayerPrefs::GetFloat(KEY_APPLOVIN_MAX_TOTAL_REVENUE, 0);
  engine::PlayerPrefs::SetFloat(KEY_APPLOVIN_MAX_TOTAL_REVENUE, total + static_cast<float>(adInfo->Revenue));
}

}  // namespace Vx::ApplovinMax

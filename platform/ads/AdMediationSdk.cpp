/*
 * Simulates an ad mediation SDK that loads, shows and closes banner, interstitial and rewarded ads
 * and reports the steps through events. One State holds the callbacks, the ad slots and the ad on
 * screen, and Script reads the settings that steer them on first use. InitializeSdk must have
 * completed before banners are created or full-screen ads loaded. Delayed work goes through Later
 * to ServicePump, and RunWaterfall decides whether a load yields an ad. ShownBanner and
 * ShownFullScreen describe what is on screen, and the Tap methods act on it.
 */
#include "platform/ads/AdMediationSdk.h"

#include <algorithm>
#include <functional>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "platform/ServicePump.h"
#include "platform/SettingsFile.h"

namespace platform::ads {
namespace {

// The made-up networks of the stand-in's waterfall.
const std::vector<std::string>& Networks() {
  static const std::vector<std::string> names{"Meadow Ads", "Bluefin Exchange", "Kite Network"};
  return names;
}

// One banner unit. The slot can exist before CreateBanner, holding just the extras set for it;
// current stays empty until a load fills.
struct BannerSlot {
  BannerPosition position = BannerPosition::BottomCenter;
  engine::Color background = engine::Color::clear();
  std::map<std::string, std::any> extras;
  // impressionPaid belongs to the ad in current: it is cleared on a new fill and set when the
  // revenue event is raised or scheduled, so hiding and showing the same ad pays once.
  bool shown = false, loading = false, impressionPaid = false;
  std::optional<AdInfo> current;
  size_t creative = 0;
  uint64_t generation = 0;  // a new banner for the unit drops what the old one scheduled
};

// One interstitial or rewarded unit. It goes from loading to ready, and showing the ad empties
// ready again; the extras outlive both steps.
struct FullScreenAd {
  std::map<std::string, std::any> extras;
  bool loading = false;
  std::optional<AdInfo> ready;
  size_t creative = 0;
};

// The full-screen ad on screen, copied out of its slot so that the unit can load its next ad
// meanwhile.
struct Showing {
  AdKind kind;
  std::string unit;
  AdInfo info;
  size_t creative;
  // Points on the engine's monotonic clock, not durations.
  double closableAt, rewardAt;
  bool rewarded = false;
  // Tells this showing from a later one, so that a reward timer left over from a closed ad does
  // nothing.
  uint64_t id;
};

struct State {
  engine::Event<SdkConfiguration> started;
  AdMediationSdk::BannerCallbacks banner;
  AdMediationSdk::InterstitialCallbacks interstitial;
  AdMediationSdk::RewardedCallbacks rewarded;
  AdMediationSdk::MRecCallbacks mrec;
  std::optional<MediationScript> script;
  std::mt19937 random;
  std::string key;
  bool verbose = true, muted = false, creativeDebugger = true, initialized = false;
  int initCalls = 0;
  std::map<std::string, BannerSlot> banners;
  std::map<std::string, FullScreenAd> interstitials, rewardeds;
  std::optional<Showing> showing;
  uint64_t nextId = 0;
  uint64_t epoch = 0;  // a reset drops what was scheduled before it
};

State& S() {
  static State state;
  return state;
}

// Reads the settings and seeds the generator together on first use, which makes the draws
// repeatable for a given seed. Changing the seed in the returned script afterwards does not
// reseed.
MediationScript& Script() {
  State& s = S();
  if (!s.script) {
    s.script = MediationScript::Read(SettingsFile::Section(MediationScript::kSection));
    s.random.seed(s.script->seed);
  }
  return *s.script;
}

double Now() { return engine::CurrentClock().MonotonicSeconds(); }

// Work for a later frame, dropped when the SDK is reset meanwhile.
void Later(double seconds, std::function<void()> work) {
  // The epoch is captured at scheduling time. Work posted in epoch 3 is still delivered by the
  // pump after a reset to 4, but finds the numbers unequal and does nothing.
  ServicePump::After(seconds, [epoch = S().epoch, work = std::move(work)] {
    if (S().epoch == epoch) work();
  });
}

double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(S().random); }

// An index from 0 to count - 1. The count must be at least 1, since 0 - 1 would wrap around to the
// largest size_t.
size_t Pick(size_t count) {
  return std::uniform_int_distribution<size_t>(0, count - 1)(S().random);
}

void Verbose(const std::string& line) {
  if (S().verbose) engine::Debug::Log("[AdMediation] " + line);
}

const char* FormatOf(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "BANNER";
    case AdKind::Interstitial: return "INTER";
    case AdKind::Rewarded: return "REWARDED";
  }
  return "";
}

// Varies the scripted base by up to 40 percent either way: a base of 0.01 gives between 0.006 and
// 0.014.
double RevenueOf(AdKind kind) {
  const MediationScript& s = Script();
  double base = kind == AdKind::Banner ? s.bannerRevenue
                                       : (kind == AdKind::Interstitial ? s.interstitialRevenue : s.rewardedRevenue);
  return base * Uniform(0.6, 1.4);
}

// The outcome of one load: the next scripted one, else drawn.
MediationScript::Load NextLoad() {
  MediationScript& s = Script();
  if (!s.loads.empty()) {
    // Scripted outcomes are used up in order, across banners and full-screen ads alike, before
    // chance takes over.
    MediationScript::Load next = s.loads.front();
    s.loads.pop_front();
    return next;
  }
  // The fill rate applies to loads that did not fail: with a failure rate of 0.1 and a fill rate
  // of 0.8, fills come to 0.9 * 0.8 = 0.72 of the loads and no-fills to 0.18.
  if (Uniform(0, 1) < s.loadFailureRate) return MediationScript::Load::Failure;
  return Uniform(0, 1) < s.fillRate ? MediationScript::Load::Fill : MediationScript::Load::NoFill;
}

bool NextDisplayFails() {
  MediationScript& s = Script();
  if (!s.displayFails.empty()) {
    bool fails = s.displayFails.front();
    s.displayFails.pop_front();
    return fails;
  }
  // A rate of 0 stops before the draw, so it takes no number from the seeded sequence.
  return s.displayFailureRate > 0 && Uniform(0, 1) < s.displayFailureRate;
}

// Either info is set, with creative as its index into AdCreatives, or error says why there is no
// ad.
struct LoadResult {
  std::optional<AdInfo> info;
  size_t creative = 0;
  ErrorInfo error;
};

// Asks the waterfall, network by network, as the SDK does after a load's latency.
LoadResult RunWaterfall(AdKind kind, const std::string& unit) {
  LoadResult result;
  // Checked before NextLoad, so a load made offline uses up neither a scripted outcome nor a
  // random number.
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    result.error = {ErrorCode::NoNetwork, "No network connection", ""};
    return result;
  }
  const MediationScript::Load outcome = NextLoad();
  const auto& networks = Networks();
  if (outcome == MediationScript::Load::Failure) {
    result.error = {ErrorCode::NetworkTimeout, "The request timed out", networks[0] + ": timed out"};
    return result;
  }
  if (outcome == MediationScript::Load::NoFill) {
    std::string tried;
    // Lists the networks in waterfall order, joined by "; ", as in "Meadow Ads: no fill; Bluefin
    // Exchange: no fill".
    for (const auto& n : networks) tried += (tried.empty() ? "" : "; ") + n + ": no fill";
    result.error = {ErrorCode::NoFill, "No Fill", tried};
    return result;
  }
  // NextLoad has already gone through Script, so the generator is seeded by the time of these
  // picks. Their order fixes which ad a given seed yields.
  const size_t network = Pick(networks.size());
  result.creative = Pick(AdCreatives().size());
  AdInfo info;
  info.AdUnitIdentifier = unit;
  info.AdFormat = FormatOf(kind);
  info.NetworkName = networks[network];
  info.NetworkPlacement = "placement-" + std::to_string(network + 1);
  info.CreativeIdentifier = AdCreatives()[result.creative].id;
  info.Revenue = RevenueOf(kind);
  result.info = info;
  return result;
}

bool RequireStarted(const char* what) {
  if (S().initialized) return true;
  engine::Debug::LogError(std::string("[AdMediation] ") + what + " before the SDK has started; ignored");
  return false;
}

// --- banners ---

void ScheduleBannerRefresh(const std::string& unit, uint64_t generation);

// Starts one load for an existing slot. The delayed part looks the slot up again and compares
// generations, because the banner may have been destroyed or made anew during the latency.
void LoadBanner(const std::string& unit) {
  auto it = S().banners.find(unit);
  if (it == S().banners.end() || it->second.loading) return;
  it->second.loading = true;
  const uint64_t generation = it->second.generation;
  Later(Script().loadLatencySeconds, [unit, generation] {
    auto found = S().banners.find(unit);
    if (found == S().banners.end() || found->second.generation != generation) return;
    BannerSlot& b = found->second;
    // Cleared before the events are raised; otherwise the next refresh would take the slot for
    // still loading and give up.
    b.loading = false;
    LoadResult result = RunWaterfall(AdKind::Banner, unit);
    if (result.info) {
      b.current = result.info;
      b.creative = result.creative;
      b.impressionPaid = false;
      Verbose("banner " + unit + " filled by " + result.info->NetworkName);
      S().banner.OnAdLoadedEvent(unit, *result.info);
      // The handler may have destroyed the banner.
      found = S().banners.find(unit);
      // Revenue is reported here just for a banner already on show; for a hidden one ShowBanner
      // reports it later.
      if (found != S().banners.end() && found->second.generation == generation && found->second.shown) {
        found->second.impressionPaid = true;
        S().banner.OnAdRevenuePaidEvent(unit, *result.info);
      }
    } else {
      Verbose("banner " + unit + " failed: " + ErrorCodeName(result.error.Code));
      S().banner.OnAdLoadFailedEvent(unit, result.error);
    }
    // Runs after a fill and after a failure, so a failed load is tried again in a later period. If
    // the handler destroyed the banner, the scheduled refresh finds no slot and the chain ends.
    ScheduleBannerRefresh(unit, generation);
  });
}

// A shown banner takes a new ad once a refresh period has passed; a hidden
// one waits for the next period.
void ScheduleBannerRefresh(const std::string& unit, uint64_t generation) {
  Later(Script().bannerRefreshSeconds, [unit, generation] {
    auto found = S().banners.find(unit);
    if (found == S().banners.end() || found->second.generation != generation) return;
    // One timer per round: LoadBanner schedules the next refresh when its load finishes, while the
    // hidden branch schedules it directly.
    if (found->second.shown)
      LoadBanner(unit);
    else
      ScheduleBannerRefresh(unit, generation);
  });
}

// --- interstitial and rewarded ads ---

std::map<std::string, FullScreenAd>& AdsOf(AdKind kind) {
  return kind == AdKind::Interstitial ? S().interstitials : S().rewardeds;
}

AdMediationSdk::AdEvent& LoadedEventOf(AdKind kind) {
  return kind == AdKind::Interstitial ? S().interstitial.OnAdLoadedEvent : S().rewarded.OnAdLoadedEvent;
}

AdMediationSdk::ErrorEvent& LoadFailedEventOf(AdKind kind) {
  return kind == AdKind::Interstitial ? S().interstitial.OnAdLoadFailedEvent : S().rewarded.OnAdLoadFailedEvent;
}

// Loads one ad into the unit's slot, which is created on first use. A unit that is loading or
// still holds an unshown ad ignores the call and raises no event.
void LoadFullScreen(AdKind kind, const std::string& unit) {
  if (!RequireStarted(kind == AdKind::Interstitial ? "LoadInterstitial" : "LoadRewardedAd")) return;
  FullScreenAd& ad = AdsOf(kind)[unit];
  if (ad.loading || ad.ready) {
    Verbose(std::string(FormatOf(kind)) + " " + unit + " is already " + (ad.loading ? "loading" : "loaded"));
    return;
  }
  ad.loading = true;
  Later(Script().loadLatencySeconds, [kind, unit] {
    FullScreenAd& loaded = AdsOf(kind)[unit];
    if (!loaded.loading) return;  // the SDK was reset meanwhile
    // The slot is brought up to date before the events go out, so a handler may show the ad or
    // start another load at once.
    loaded.loading = false;
    LoadResult result = RunWaterfall(kind, unit);
    if (result.info) {
      loaded.ready = result.info;
      loaded.creative = result.creative;
      Verbose(std::string(FormatOf(kind)) + " " + unit + " filled by " + result.info->NetworkName);
      LoadedEventOf(kind)(unit, *result.info);
    } else {
      Verbose(std::string(FormatOf(kind)) + " " + unit + " failed: " + ErrorCodeName(result.error.Code));
      LoadFailedEventOf(kind)(unit, result.error);
    }
  });
}

// Reports on a later frame, so the caller of a Show method does not get the failure from inside
// its own call.
void DisplayFailed(AdKind kind, const std::string& unit, ErrorInfo error, AdInfo info) {
  Later(0, [kind, unit, error, info] {
    auto& event = kind == AdKind::Interstitial ? S().interstitial.OnAdDisplayFailedEvent
                                               : S().rewarded.OnAdDisplayFailedEvent;
    event(unit, error, info);
  });
}

// Puts a ready ad on screen or reports why it cannot. The checks run in order: not ready, another
// ad showing, display failure. Just the last of these, and success, use up the loaded ad.
void ShowFullScreen(AdKind kind, const std::string& unit) {
  auto& ads = AdsOf(kind);
  auto it = ads.find(unit);
  if (it == ads.end() || !it->second.ready) {
    AdInfo none;
    // With no ad loaded, the event still carries the unit and the format so that handlers can tell
    // what failed.
    none.AdUnitIdentifier = unit;
    none.AdFormat = FormatOf(kind);
    DisplayFailed(kind, unit, {ErrorCode::FullscreenAdNotReady, "The ad is not ready", ""}, none);
    return;
  }
  const AdInfo info = *it->second.ready;
  // The ad stays ready here and can be shown once the other one has closed.
  if (S().showing) {
    DisplayFailed(kind, unit, {ErrorCode::FullscreenAdAlreadyShowing, "Another ad is showing", ""}, info);
    return;
  }
  // Taken before the display can fail, so a failed display needs a new load. The creative index
  // stays in the slot and is still read below.
  it->second.ready.reset();
  if (NextDisplayFails()) {
    DisplayFailed(kind, unit, {ErrorCode::AdDisplayFailed, "The ad could not be displayed", ""}, info);
    return;
  }
  const MediationScript& s = Script();
  const double now = Now();
  const uint64_t id = ++S().nextId;
  S().showing = Showing{kind, unit, info, it->second.creative, now + s.interstitialCloseSeconds,
                        now + s.rewardedSeconds, false, id};
  Verbose(std::string("showing ") + FormatOf(kind) + " " + unit);
  // Scheduled before any close can be, so the displayed and revenue events come ahead of the
  // hidden event even if the ad is closed at once.
  Later(0, [kind, unit, info] {
    if (kind == AdKind::Interstitial) {
      S().interstitial.OnAdDisplayedEvent(unit, info);
      S().interstitial.OnAdRevenuePaidEvent(unit, info);
    } else {
      S().rewarded.OnAdDisplayedEvent(unit, info);
      S().rewarded.OnAdRevenuePaidEvent(unit, info);
    }
  });
  if (kind == AdKind::Rewarded)
    Later(s.rewardedSeconds, [id] {
      if (!S().showing || S().showing->id != id) return;  // closed before the end
      S().showing->rewarded = true;
      // A copy, because a handler may close the ad and so empty the showing state during the
      // event.
      Showing shown = *S().showing;
      S().rewarded.OnAdReceivedRewardEvent(shown.unit, Reward{"coins", 1}, shown.info);
    });
}

// A rewarded ad can be closed at any time, at the cost of the reward if that is early; an
// interstitial has to wait for its closing time.
bool Closable(const Showing& shown) { return shown.kind == AdKind::Rewarded || Now() >= shown.closableAt; }

}  // namespace

const char* ErrorCodeName(ErrorCode code) {
  switch (code) {
    case ErrorCode::Unspecified: return "Unspecified";
    case ErrorCode::NoFill: return "NoFill";
    case ErrorCode::AdLoadFailed: return "AdLoadFailed";
    case ErrorCode::AdDisplayFailed: return "AdDisplayFailed";
    case ErrorCode::NetworkError: return "NetworkError";
    case ErrorCode::NetworkTimeout: return "NetworkTimeout";
    case ErrorCode::NoNetwork: return "NoNetwork";
    case ErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
    case ErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
  }
  // Reached just by a value outside the enumerators, such as one cast from a number.
  return "Unspecified";
}

// Starts from the built-in defaults; a key that is missing, null or of the wrong kind leaves its
// default in place.
MediationScript MediationScript::Read(const nlohmann::json& section) {
  MediationScript s;
  ReadSetting(section, "initLatencySeconds", s.initLatencySeconds);
  ReadSetting(section, "loadLatencySeconds", s.loadLatencySeconds);
  ReadSetting(section, "fillRate", s.fillRate);
  ReadSetting(section, "loadFailureRate", s.loadFailureRate);
  ReadSetting(section, "displayFailureRate", s.displayFailureRate);
  ReadSetting(section, "bannerRefreshSeconds", s.bannerRefreshSeconds);
  ReadSetting(section, "interstitialCloseSeconds", s.interstitialCloseSeconds);
  ReadSetting(section, "rewardedSeconds", s.rewardedSeconds);
  ReadSetting(section, "bannerRevenue", s.bannerRevenue);
  ReadSetting(section, "interstitialRevenue", s.interstitialRevenue);
  ReadSetting(section, "rewardedRevenue", s.rewardedRevenue);
  ReadSetting(section, "seed", s.seed);
  // A refresh period of nothing would load banners every frame.
  s.bannerRefreshSeconds = std::max(s.bannerRefreshSeconds, 1.0);
  return s;
}

engine::Event<SdkConfiguration>& AdMediationSdk::OnSdkInitializedEvent() { return S().started; }
AdMediationSdk::BannerCallbacks& AdMediationSdk::Banner() { return S().banner; }
AdMediationSdk::InterstitialCallbacks& AdMediationSdk::Interstitial() { return S().interstitial; }
AdMediationSdk::RewardedCallbacks& AdMediationSdk::Rewarded() { return S().rewarded; }
AdMediationSdk::MRecCallbacks& AdMediationSdk::MRec() { return S().mrec; }
// Hands out the live script, so a caller can queue outcomes or change rates; changes last until
// Reset.
MediationScript& AdMediationSdk::script() { return Script(); }

void AdMediationSdk::SetSdkKey(const std::string& key) { S().key = key; }
void AdMediationSdk::SetVerboseLogging(bool on) { S().verbose = on; }
void AdMediationSdk::SetCreativeDebuggerEnabled(bool on) { S().creativeDebugger = on; }
void AdMediationSdk::SetMuted(bool muted) { S().muted = muted; }
bool AdMediationSdk::IsInitialized() { return S().initialized; }
bool AdMediationSdk::IsVerboseLoggingEnabled() { return S().verbose; }
bool AdMediationSdk::IsMuted() { return S().muted; }
bool AdMediationSdk::IsCreativeDebuggerEnabled() { return S().creativeDebugger; }
int AdMediationSdk::InitializeCount() { return S().initCalls; }

// Counts the call even when the empty key stops it. The initialized flag is set before the started
// event, so handlers may create banners and load ads straight away.
void AdMediationSdk::InitializeSdk() {
  ++S().initCalls;
  if (S().key.empty()) {
    engine::Debug::LogError("[AdMediation] No SDK key is set; the SDK does not start");
    return;
  }
  Later(Script().initLatencySeconds, [] {
    S().initialized = true;
    Verbose("started");
    S().started(SdkConfiguration{true, ""});
  });
}

// Converts the shorter side to density-independent units and takes 600 or more for a tablet: 1600
// pixels at 320 dpi make 800, while 1080 at 480 make 360. An unknown dpi counts as 160, where one
// pixel is one unit.
bool AdMediationSdk::IsTablet() {
  const float dpi = engine::Screen::dpi() > 0 ? engine::Screen::dpi() : 160;
  const float shorter = static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
  return shorter * 160 / dpi >= 600;
}

// Replaces the unit's slot, keeping just the extras, and starts its first load. The new banner is
// hidden and has a clear background, so colour and ShowBanner have to come after this call.
void AdMediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  if (!RequireStarted("CreateBanner")) return;
  BannerSlot& b = S().banners[adUnitId];
  // One above the replaced slot's number, so a load or refresh still pending for that slot sees a
  // mismatch and stops.
  const uint64_t generation = b.generation + 1;
  auto extras = std::move(b.extras);  // set before the banner is made
  b = BannerSlot{};
  b.extras = std::move(extras);
  b.position = position;
  b.generation = generation;
  LoadBanner(adUnitId);
}

void AdMediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
  if (auto it = S().banners.find(adUnitId); it != S().banners.end()) it->second.background = color;
}

void AdMediationSdk::SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                  std::any value) {
  // Creates the slot if needed, so parameters can be set before CreateBanner, which carries them
  // over.
  S().banners[adUnitId].extras[key] = std::move(value);
}

// Marks the banner as shown, even before an ad has arrived; in that case the load reports the
// revenue when it fills.
void AdMediationSdk::ShowBanner(const std::string& adUnitId) {
  auto it = S().banners.find(adUnitId);
  if (it == S().banners.end()) return;
  BannerSlot& b = it->second;
  b.shown = true;
  if (b.current && !b.impressionPaid) {
    // Set now and not at delivery, so that a second call before the next frame does not schedule
    // the event twice.
    b.impressionPaid = true;
    const AdInfo info = *b.current;
    Later(0, [adUnitId, info] { S().banner.OnAdRevenuePaidEvent(adUnitId, info); });
  }
}

void AdMediationSdk::HideBanner(const std::string& adUnitId) {
  // The ad and its paid mark stay, so showing it again brings back the same ad without a second
  // revenue event.
  if (auto it = S().banners.find(adUnitId); it != S().banners.end()) it->second.shown = false;
}

void AdMediationSdk::DestroyBanner(const std::string& adUnitId) { S().banners.erase(adUnitId); }

void AdMediationSdk::SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                        std::any value) {
  S().interstitials[adUnitId].extras[key] = std::move(value);
}

void AdMediationSdk::LoadInterstitial(const std::string& adUnitId) { LoadFullScreen(AdKind::Interstitial, adUnitId); }

bool AdMediationSdk::IsInterstitialReady(const std::string& adUnitId) {
  auto it = S().interstitials.find(adUnitId);
  // An ad loaded and not yet shown makes this true; ShowInterstitial empties the slot and turns it
  // false again.
  return S().initialized && it != S().interstitials.end() && it->second.ready.has_value();
}

void AdMediationSdk::ShowInterstitial(const std::string& adUnitId) { ShowFullScreen(AdKind::Interstitial, adUnitId); }

void AdMediationSdk::LoadRewardedAd(const std::string& adUnitId) { LoadFullScreen(AdKind::Rewarded, adUnitId); }

bool AdMediationSdk::IsRewardedAdReady(const std::string& adUnitId) {
  auto it = S().rewardeds.find(adUnitId);
  return S().initialized && it != S().rewardeds.end() && it->second.ready.has_value();
}

void AdMediationSdk::ShowRewardedAd(const std::string& adUnitId) { ShowFullScreen(AdKind::Rewarded, adUnitId); }

// Returns the first unit that is shown and filled, in order of unit id since the map is sorted,
// even if several qualify.
std::optional<AdMediationSdk::BannerView> AdMediationSdk::ShownBanner() {
  for (const auto& [unit, b] : S().banners) {
    if (!b.shown || !b.current) continue;
    BannerView view;
    view.adUnitId = unit;
    view.position = b.position;
    view.background = b.background;
    // The pointer stays valid because the creative list is built once and not changed.
    view.creative = &AdCreatives()[b.creative];
    if (IsTablet()) {
      view.widthDp = 728;
      view.heightDp = 90;
    }
    return view;
  }
  return std::nullopt;
}

std::optional<AdMediationSdk::FullScreenView> AdMediationSdk::ShownFullScreen() {
  if (!S().showing) return std::nullopt;
  const Showing& shown = *S().showing;
  FullScreenView view;
  view.kind = shown.kind;
  view.adUnitId = shown.unit;
  view.creative = &AdCreatives()[shown.creative];
  // The countdown runs to the reward for a rewarded ad and to the close button for an
  // interstitial. It stops at 0: with until at 12 and the clock at 15 it shows 0, not -3.
  const double until = shown.kind == AdKind::Rewarded ? shown.rewardAt : shown.closableAt;
  view.secondsLeft = std::max(0.0, until - Now());
  view.closable = Closable(shown);
  view.rewardEarned = shown.rewarded;
  return view;
}

bool AdMediationSdk::TapBanner() {
  auto view = ShownBanner();
  if (!view) return false;
  // ShownBanner skips units without an ad, so current has a value here. The copy keeps the event
  // correct if the banner changes before delivery.
  const AdInfo info = *S().banners[view->adUnitId].current;
  Verbose("banner " + view->adUnitId + " clicked");
  Later(0, [info] { S().banner.OnAdClickedEvent(info.AdUnitIdentifier, info); });
  return true;
}

bool AdMediationSdk::TapFullScreen() {
  if (!S().showing) return false;
  // Captured by value, so the click still names this ad if it is closed before the event goes out.
  const Showing shown = *S().showing;
  Later(0, [shown] {
    auto& event = shown.kind == AdKind::Interstitial ? S().interstitial.OnAdClickedEvent
                                                     : S().rewarded.OnAdClickedEvent;
    event(shown.unit, shown.info);
  });
  return true;
}

// Refuses when nothing is showing or an interstitial's time is not up; PressBack follows the same
// rule.
bool AdMediationSdk::TapClose() {
  if (!S().showing || !Closable(*S().showing)) return false;
  const Showing shown = *S().showing;
  // Emptied before the hidden event is delivered, so its handler can show another ad without
  // meeting the already-showing error.
  S().showing.reset();
  Verbose(std::string("closed ") + FormatOf(shown.kind) + " " + shown.unit);
  Later(0, [shown] {
    auto& event = shown.kind == AdKind::Interstitial ? S().interstitial.OnAdHiddenEvent
                                                     : S().rewarded.OnAdHiddenEvent;
    event(shown.unit, shown.info);
  });
  return true;
}

bool AdMediationSdk::PressBack() { return TapClose(); }

std::any AdMediationSdk::BannerLocalExtraParameter(const std::string& adUnitId, const std::string& key) {
  auto it = S().banners.find(adUnitId);
  if (it == S().banners.end()) return {};
  auto e = it->second.extras.find(key);
  // An unknown unit or key gives an empty std::any, so callers have to check before casting.
  return e == it->second.extras.end() ? std::any{} : e->second;
}

std::any AdMediationSdk::InterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key) {
  auto it = S().interstitials.find(adUnitId);
  if (it == S().interstitials.end()) return {};
  auto e = it->second.extras.find(key);
  return e == it->second.extras.end() ? std::any{} : e->second;
}

void AdMediationSdk::Reset() {
  // Fields are reset one by one because epoch and nextId must keep counting: assigning a fresh
  // State would set the epoch back to 0, and old scheduled work could match it.
  State& s = S();
  s.started.Clear();
  // The loops cover the events that share one type; those with other arguments are cleared singly.
  for (auto* e : {&s.banner.OnAdLoadedEvent, &s.banner.OnAdClickedEvent, &s.banner.OnAdRevenuePaidEvent})
    e->Clear();
  s.banner.OnAdLoadFailedEvent.Clear();
  for (auto* e : {&s.interstitial.OnAdLoadedEvent, &s.interstitial.OnAdClickedEvent, &s.interstitial.OnAdHiddenEvent,
                  &s.interstitial.OnAdDisplayedEvent, &s.interstitial.OnAdRevenuePaidEvent, &s.rewarded.OnAdLoadedEvent,
                  &s.rewarded.OnAdClickedEvent, &s.rewarded.OnAdHiddenEvent, &s.rewarded.OnAdDisplayedEvent,
                  &s.rewarded.OnAdRevenuePaidEvent, &s.mrec.OnAdRevenuePaidEvent})
    e->Clear();
  s.interstitial.OnAdLoadFailedEvent.Clear();
  s.rewarded.OnAdLoadFailedEvent.Clear();
  s.interstitial.OnAdDisplayFailedEvent.Clear();
  s.rewarded.OnAdDisplayFailedEvent.Clear();
  s.rewarded.OnAdReceivedRewardEvent.Clear();
  // The next use of Script reads the settings again and reseeds the generator, so the random
  // sequence starts over.
  s.script.reset();
  s.key.clear();
  s.verbose = true;
  s.muted = false;
  s.creativeDebugger = true;
  s.initialized = false;
  s.initCalls = 0;
  s.banners.clear();
  s.interstitials.clear();
  s.rewardeds.clear();
  s.showing.reset();
  // Makes the work that Later has already posted do nothing when the pump delivers it.
  ++s.epoch;
}

}  // namespace platform::ads

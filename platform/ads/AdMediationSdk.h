#pragma once
#include <any>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Event.h"
#include "engine/math/Color.h"
#include "platform/ads/AdCreatives.h"

namespace platform::ads {

enum class AdKind { Banner, Interstitial, Rewarded };

// What the SDK tells about one ad: its unit, format, the network that served
// it and what the impression earned (US dollars).
struct AdInfo {
  std::string AdUnitIdentifier;
  std::string AdFormat;  // "BANNER", "INTER", "REWARDED", "MREC"
  std::string NetworkName;
  std::string NetworkPlacement;
  std::string Placement;
  std::string CreativeIdentifier;
  double Revenue = 0;
};

enum class ErrorCode {
  Unspecified = -1,
  NoFill = 204,
  AdLoadFailed = -5001,
  AdDisplayFailed = -4205,
  NetworkError = -1000,
  NetworkTimeout = -1001,
  NoNetwork = -1009,
  FullscreenAdAlreadyShowing = -23,
  FullscreenAdNotReady = -24,
};
const char* ErrorCodeName(ErrorCode code);

struct ErrorInfo {
  ErrorCode Code = ErrorCode::Unspecified;
  std::string Message;
  std::string AdLoadFailureInfo;  // what each network of the waterfall answered
};

struct Reward {
  std::string Label;
  int Amount = 0;
};

struct SdkConfiguration {
  bool IsSuccessfullyInitialized = true;
  std::string CountryCode;
};

enum class BannerPosition { TopCenter, BottomCenter, Centered };

// How the stand-in's ads come out. The defaults are the settings file's
// "adMediation" section (built-in values where it is silent); tests script
// their own. Each load fills, finds no fill or fails, by the next scripted
// outcome when there is one, else by the rates drawn from a seeded source.
struct MediationScript {
  static constexpr const char* kSection = "adMediation";
  enum class Load { Fill, NoFill, Failure };

  double initLatencySeconds = 0.5;
  double loadLatencySeconds = 1.5;
  double fillRate = 0.9;          // of the loads that do not fail
  double loadFailureRate = 0.05;  // a network error
  double displayFailureRate = 0;
  double bannerRefreshSeconds = 30;      // a shown banner loads a new ad this often
  double interstitialCloseSeconds = 2;   // before an interstitial's close button appears
  double rewardedSeconds = 5;            // of watching before the reward
  double bannerRevenue = 0.0004, interstitialRevenue = 0.012, rewardedRevenue = 0.02;
  uint32_t seed = 20240601;
  std::deque<Load> loads;        // taken first, one per load
  std::deque<bool> displayFails;  // taken first, one per show

  static MediationScript Read(const nlohmann::json& section);
};

// Stand-in for the ad-mediation SDK: initialisation with the account's key,
// a banner per ad unit (refreshed while shown), interstitial and rewarded ads
// that load after a latency, and the callbacks a real SDK raises, always on
// the main thread in a later frame. What is on screen is kept as views that a
// front end draws over the application and that the player's taps (or a
// test, or a scripted player) act on. The key is never logged.
class AdMediationSdk {
 public:
  using AdEvent = engine::Event<std::string, AdInfo>;
  using ErrorEvent = engine::Event<std::string, ErrorInfo>;
  using DisplayErrorEvent = engine::Event<std::string, ErrorInfo, AdInfo>;
  struct BannerCallbacks {
    AdEvent OnAdLoadedEvent, OnAdClickedEvent, OnAdRevenuePaidEvent;
    ErrorEvent OnAdLoadFailedEvent;
  };
  struct InterstitialCallbacks {
    AdEvent OnAdLoadedEvent, OnAdClickedEvent, OnAdHiddenEvent, OnAdDisplayedEvent, OnAdRevenuePaidEvent;
    ErrorEvent OnAdLoadFailedEvent;
    DisplayErrorEvent OnAdDisplayFailedEvent;
  };
  struct RewardedCallbacks {
    AdEvent OnAdLoadedEvent, OnAdClickedEvent, OnAdHiddenEvent, OnAdDisplayedEvent, OnAdRevenuePaidEvent;
    ErrorEvent OnAdLoadFailedEvent;
    DisplayErrorEvent OnAdDisplayFailedEvent;
    engine::Event<std::string, Reward, AdInfo> OnAdReceivedRewardEvent;
  };
  struct MRecCallbacks {
    AdEvent OnAdRevenuePaidEvent;
  };
  static engine::Event<SdkConfiguration>& OnSdkInitializedEvent();
  static BannerCallbacks& Banner();
  static InterstitialCallbacks& Interstitial();
  static RewardedCallbacks& Rewarded();
  static MRecCallbacks& MRec();

  static MediationScript& script();

  // --- start ---
  static void SetSdkKey(const std::string& key);
  static void SetVerboseLogging(bool on);
  static void SetCreativeDebuggerEnabled(bool on);
  static void SetMuted(bool muted);
  // Reports the start on a later frame, each time it is called; without a key
  // it logs an error and never reports.
  static void InitializeSdk();
  static bool IsInitialized();
  static bool IsVerboseLoggingEnabled();
  static bool IsMuted();
  static bool IsCreativeDebuggerEnabled();
  // A screen whose shorter side is 600 density-independent pixels or more.
  static bool IsTablet();

  // --- banners ---
  static void CreateBanner(const std::string& adUnitId, BannerPosition position);
  static void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color);
  static void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key, std::any value);
  static void ShowBanner(const std::string& adUnitId);
  static void HideBanner(const std::string& adUnitId);
  static void DestroyBanner(const std::string& adUnitId);

  // --- interstitial and rewarded ads ---
  static void SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key, std::any value);
  static void LoadInterstitial(const std::string& adUnitId);
  static bool IsInterstitialReady(const std::string& adUnitId);
  static void ShowInterstitial(const std::string& adUnitId);
  static void LoadRewardedAd(const std::string& adUnitId);
  static bool IsRewardedAdReady(const std::string& adUnitId);
  static void ShowRewardedAd(const std::string& adUnitId);

  // --- what is on screen, for a front end ---
  struct BannerView {
    std::string adUnitId;
    BannerPosition position = BannerPosition::BottomCenter;
    engine::Color background;
    const AdCreative* creative = nullptr;
    float widthDp = 320, heightDp = 50;
  };
  struct FullScreenView {
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId;
    const AdCreative* creative = nullptr;
    double secondsLeft = 0;  // until the close button (interstitial) or the reward (rewarded)
    bool closable = false;
    bool rewardEarned = false;
  };
  static std::optional<BannerView> ShownBanner();
  static std::optional<FullScreenView> ShownFullScreen();

  // --- the player's hands ---
  // Each answers whether it did anything.
  static bool TapBanner();
  static bool TapFullScreen();  // the advertisement itself
  static bool TapClose();       // the close button, once it shows
  static bool PressBack();      // the phone's back key: as the close button

  // For tests: a local extra parameter as set, or an empty value.
  static std::any BannerLocalExtraParameter(const std::string& adUnitId, const std::string& key);
  static std::any InterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key);
  static int InitializeCount();
  // Forgets every ad, view, handler and the script (a fresh program).
  static void Reset();
};

}  // namespace platform::ads

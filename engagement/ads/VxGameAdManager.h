#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/VxGameManager.h"
#include "engagement/ads/IVxGameAdManager.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/math/Color.h"

namespace StandardModule {

enum class BannerAdPosition { Top = 0, Bottom = 1, Center = 2 };
const char* BannerAdPositionName(BannerAdPosition position);
// The house-ad experiment's group by name (a number when it has none).
std::string VxAdsABName(VxGameManager::VxAdsAB group);
// The own banner's window at the start of the first run, in seconds.
inline constexpr float kTimeToDisplayVxBanners = 120;

// The framework's one ad manager: decides whether ads may run (the ads
// switch, the ad network, the device exclusion list), spaces interstitials on
// the local clock, starts the mediation wrapper with one ad unit per kind,
// and in the first run after installation shows the house ads instead: the
// own banner for the first two minutes and one own full-screen ad offered as
// a rewarded ad. A game's subclass supplies the ad units.
template <class T>
class VxGameAdManager : public Singleton<T>, public IVxGameAdManager {
 public:
  using Callback = engine::Event<>;
  using UnitTable = std::map<std::string, std::vector<std::string>>;
  static constexpr float TimeToDisplayVxBanners = kTimeToDisplayVxBanners;

  VxGameAdManager();

  // Nothing reads these; a scene may set them.
  std::vector<std::string> _bannerAdUnits, _interstitialAdUnits, _rewardedAdUnits;
  std::string applovinSdkKey;
  engine::DateTime showLastInterstitialTime;  // local time
  std::string AmazonContentURL;
  int CoinsToReward = 0, secondsWaitedForRewarded = 0;

  Callback OnBannerLoadedCallback, OnBannerDestroyedCallback, OnInterstitialLoadedCallback,
      OnInterstitialFailedToShowCallback, OnInterstitialDismissedCallback, OnInterstitialShownCallback,
      OnRewardedVideoLoadedCallback, OnRewardedAdFailedToDisplayCallback, OnRewardedVideoRewardGivenCallback,
      OnRewardedVideoDismissedCallback;
  // Ad network key to ad-unit ids, one table per kind.
  UnitTable _bannerDict, _interstitialDict, _rewardedDict, _appOpenDict;
  std::function<void()> onAdSDKInitialized;
  engine::Color bannerBGColor{0, 0, 0, 0};

  bool isAdSDKInitialized() const { return isAdSDKInitialized_; }
  BannerAdPosition bannerAdPosition() const { return bannerAdPosition_; }
  void setBannerAdPosition(BannerAdPosition position) { bannerAdPosition_ = position; }

  // --- queries ---
  bool IsRewardedLoaded();
  bool IsInterstitialLoaded();
  int GetBannerHeightInPixels() const { return 0; }
  bool IsFirstSession() override;
  bool DisplayVxBanner() override;
  bool DisplayVxInterstitial() override;

  // --- commands ---
  void WakeUp(std::function<void()> onAdSDKInitialized);
  void StartAdSdk();
  void InitApplovinMax(const std::string& allBannerAdUnit, const std::string& allInterstitialAdUnit,
                       const std::string& allRewardedAdUnit);
  void InitAdmob(const std::string&, const std::string&, const std::string&, const std::string&,
                 const std::string&) {}
  virtual void HideBanner(bool hide);
  virtual void showLoadedInterstitials(int gameState);
  void loadAvailableInterstitials() override;
  void loadAvailableRewardedVideos() override;
  void showLoadedRewarded(int coinsToReward);
  void DestroyBanner();
  void loadAvailableAppOpenAd();
  void showLoadedAppOpenAd() {}
  void OnAdSDKInitialized() override;

  // --- house ads ---
  void StartVxBannerAds();
  void StopVxBannerAds();
  void ShowVxFullScreenAd(bool rewarded);

  // --- event handlers: each raises its callback ---
  void OnRewardedVideoReceivedReward() override;
  void OnRewardedVideoDismissed() override;
  void OnRewardedVideoLoaded() override;
  void OnRewardedAdFailedToDisplay() override;
  void OnInterstitialDismissed() override;
  void OnInterstitialLoaded() override;
  void OnInterstitialFailedToShow() override;
  void OnInterstitialShown() override;
  void OnBannerLoaded() override;
  void OnBannerDestroyed() override;

  // The creation hook.
  void Awake() override;
  void OnApplicationFocus(bool focused) override;

 protected:
  bool _firstSession = false;

 private:
  static VxGameManager* Manager();
  bool isAdSDKInitialized_ = false;
  BannerAdPosition bannerAdPosition_ = BannerAdPosition::Bottom;
};

}  // namespace StandardModule

#pragma once
#include "engine/Object.h"

namespace StandardModule {

// The ad manager as the framework's own ad pieces reach it (the mediation
// wrapper's listener, the house-ad hosts, the debug overlay), whichever
// game's subclass it is.
class IVxGameAdManager {
 public:
  virtual ~IVxGameAdManager() = default;
  // The live ad manager, or none.
  static IVxGameAdManager* Live();

  virtual void OnRewardedVideoReceivedReward() = 0;
  virtual void OnRewardedVideoDismissed() = 0;
  virtual void OnRewardedVideoLoaded() = 0;
  virtual void OnRewardedAdFailedToDisplay() = 0;
  virtual void OnInterstitialDismissed() = 0;
  virtual void OnInterstitialLoaded() = 0;
  virtual void OnInterstitialFailedToShow() = 0;
  virtual void OnInterstitialShown() = 0;
  virtual void OnBannerLoaded() = 0;
  virtual void OnBannerDestroyed() = 0;
  virtual void OnAdSDKInitialized() = 0;
  virtual void loadAvailableInterstitials() = 0;
  virtual void loadAvailableRewardedVideos() = 0;
  virtual bool IsFirstSession() = 0;
  virtual bool DisplayVxBanner() = 0;
  virtual bool DisplayVxInterstitial() = 0;

 protected:
  // Called by the component when it is created; the newest one is live until
  // it is destroyed.
  void RegisterLive(const engine::Object* self);
};

}  // namespace StandardModule

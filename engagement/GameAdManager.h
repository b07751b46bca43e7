#pragma once
#include "engagement/ads/VxGameAdManager.h"

namespace Assets::Scripts::Ads {

// The game's ad manager: the framework's, with this game's ad units (the
// settings file's "bannerAdUnitId", "interstitialAdUnitId" and
// "rewardedAdUnitId") under the network key "Applovin".
class GameAdManager : public StandardModule::VxGameAdManager<GameAdManager> {
 public:
  void Awake() override;
  void UseApplovinAdIds();
};

}  // namespace Assets::Scripts::Ads

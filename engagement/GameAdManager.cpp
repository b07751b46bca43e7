/*
 * Sets up the ad manager by running the framework's Awake and then filling fresh ad-unit tables
 * from the build settings.
 */
#include "engagement/GameAdManager.h"

#include "engagement/ads/VxGameAdManager.inl"

// Compiles the template's members from the .inl here, once, for other files to link to.
template class StandardModule::VxGameAdManager<Assets::Scripts::Ads::GameAdManager>;

namespace Assets::Scripts::Ads {

void GameAdManager::Awake() {
  VxGameAdManager::Awake();
  _bannerDict = {};
  _interstitialDict = {};
  _rewardedDict = {};
  UseApplovinAdIds();
}

void GameAdManager::UseApplovinAdIds() {
  using StandardModule::BuildSettings;
  _bannerDict["Applovin"] = {BuildSettings::Get("bannerAdUnitId")};
  _interstitialDict["Applovin"] = {BuildSettings::Get("interstitialAdUnitId")};
  _rewardedDict["Applovin"] = {BuildSettings::Get("rewardedAdUnitId")};
}

}  // namespace Assets::Scripts::Ads

/*
 * Reports an "Ad View" tagged "Vx_Ad" whenever a house-ad creative is enabled, and hands a tap to
 * GameLinking with the creative's game and the caller's ad type.
 */
#include "engagement/ads/VxAdPrefab.h"

#include "data/analytics/PlayerStat.h"
#include "engine/Log.h"

namespace StandardModules::Ads {

const char* VxAdTypeName(VxAdType type) { return type == VxAdType::VxBanner ? "VxBanner" : "VxInterstitial"; }

void VxAdPrefab::OnEnable() {
  engine::Debug::Log("Vx Ad " + name() + " started");
  StandardModule::PlayerStat stat;
  stat.type_2 = "Vx_Ad";
  stat.SendAdEvent("Ad View");
}

void VxAdPrefab::OnClick(const std::string& adType) { GameLinking::ToGame(game, adType); }

}  // namespace StandardModules::Ads

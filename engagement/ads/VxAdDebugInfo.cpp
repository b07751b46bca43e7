/*
 * Rewrites a text each frame with the state behind the ad choices. The values come from the game
 * manager, the live ad manager and the mediation controller, which are looked up again on each
 * call, so no pointer is held between frames. A missing manager gives blank or "False" entries.
 */
#include "engagement/ads/VxAdDebugInfo.h"

#include <algorithm>
#include <cmath>

#include "core/VxGameManager.h"
#include "engagement/ads/ApplovinMaxController.h"
#include "engagement/ads/IVxGameAdManager.h"
#include "engagement/ads/VxGameAdManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace StandardModules::Analytics {
namespace {

StandardModule::VxGameManager* Manager() { return engine::FindObjectOfType<StandardModule::VxGameManager>(); }
const char* Bool(bool v) { return v ? "True" : "False"; }

}  // namespace

void VxAdDebugInfo::Awake() {
  StandardModule::VxGameManager* manager = Manager();
  // With no game manager found, the overlay stays.
  if (manager && !manager->UseVxAds) engine::Object::Destroy(gameObject());
}

void VxAdDebugInfo::Update() {
  if (text) text->setText(Describe());
}

// Goes straight to the controller and so passes by the ad manager's decisions.
void VxAdDebugInfo::ShowInterstitial() { Vx::ApplovinMax::ApplovinMaxController::Instance().ShowInterstitialAd(); }

std::string VxAdDebugInfo::Describe() {
  StandardModule::VxGameManager* manager = Manager();
  StandardModule::IVxGameAdManager* ads = StandardModule::IVxGameAdManager::Live();
  const bool banner = ads && ads->DisplayVxBanner();
  // The remaining time is rounded to whole seconds and held at 0 once it has passed: 12.4 shows as
  // 12, and -3 as 0. When no house banner is due, it is 0 as well.
  const int secondsLeft =
      banner ? std::max(0, static_cast<int>(std::nearbyint(StandardModule::kTimeToDisplayVxBanners -
                                                            engine::Time::realtimeSinceStartup())))
             : 0;
  // Instance() makes the controller when there is none yet, so describing the state can itself
  // create it.
  auto& wrapper = Vx::ApplovinMax::ApplovinMaxController::Instance();
  std::string out;
  out += "AB Group: " + (manager ? StandardModule::VxAdsABName(manager->GetVxAdsABC()) : std::string()) + "\n";
  out += std::string("First session: ") + Bool(ads && ads->IsFirstSession()) + "\n";
  out += "Vx Banners secs left: " + std::to_string(secondsLeft) + "\n";
  out += std::string("Next interstitial is Vx Ad: ") + Bool(ads && ads->DisplayVxInterstitial()) + "\n";
  out += std::string("Real banner fill: ") + Vx::ApplovinMax::AdStatusName(wrapper.bannerStatus) + "\n";
  out += std::string("Real interstitial fill: ") + Vx::ApplovinMax::AdStatusName(wrapper.interstitialStatus) + "\n";
  out += std::string("Preload stage: ") +
         (manager ? StandardModule::LoadingStageName(manager->loadingStage()) : "") + "\n";
  return out;
}

}  // namespace StandardModules::Analytics

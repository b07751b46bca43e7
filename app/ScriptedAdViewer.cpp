/*
 * Closes full-screen ads from its Update, so that a run without a player does not stop at them.
 */
#include "app/ScriptedAdViewer.h"

#include "engagement/ads/RandomVxAdPrefab.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "platform/ads/AdMediationSdk.h"

namespace app {

ScriptedAdViewer* ScriptedAdViewer::Begin() {
  engine::GameObject* go = engine::GameObject::Create("ScriptedAdViewer");
  // Keeps the viewer alive when scenes change.
  engine::DontDestroyOnLoad(go);
  return go->AddComponent<ScriptedAdViewer>();
}

void ScriptedAdViewer::Update() {
  using platform::ads::AdMediationSdk;
  if (auto shown = AdMediationSdk::ShownFullScreen()) {
    const bool watched = shown->kind == platform::ads::AdKind::Rewarded ? shown->rewardEarned : shown->closable;
    if (watched) AdMediationSdk::TapClose();
  }
  RandomVxAdPrefab* house = RandomVxAdPrefab::Registered(StandardModules::Ads::VxAdType::VxInterstitial);
  // A house ad started at 12 s is stopped from 15 s on; without a current ad, adStartTime is not
  // consulted.
  if (house && house->currentAd && engine::Time::time() - house->adStartTime >= kHouseAdSeconds) house->StopAd();
}

}  // namespace app

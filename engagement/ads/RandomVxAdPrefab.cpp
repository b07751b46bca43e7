/*
 * Runs one house ad at a time for its kind, from registration to closing. Awake claims the kind's
 * place in a shared map, StartAd creates a random creative and turns on the surrounding controls,
 * and StopAd undoes this and reports a reward when the host is marked as rewarded. currentAd is
 * the state that tells whether an ad is running.
 */
#include "engagement/ads/RandomVxAdPrefab.h"

#include <cstdio>

#include "engagement/ads/IVxGameAdManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/input/Input.h"

using StandardModules::Ads::VxAdTypeName;

std::map<RandomVxAdPrefab::VxAdType, engine::Ref<RandomVxAdPrefab>>& RandomVxAdPrefab::AdInstances() {
  static std::map<VxAdType, engine::Ref<RandomVxAdPrefab>> instances;
  return instances;
}

RandomVxAdPrefab* RandomVxAdPrefab::Registered(VxAdType type) {
  auto it = AdInstances().find(type);
  return it == AdInstances().end() ? nullptr : it->second.get();
}

void RandomVxAdPrefab::Awake() {
  // A destroyed host's entry counts as none, so its kind can have a new one.
  if (!Registered(type)) {
    AdInstances()[type] = this;
    return;
  }
  engine::Debug::Log(std::string(VxAdTypeName(type)) + " already running, destroying this one");
  // Destroys the whole game object, so the surplus host's canvas and creatives go with it.
  engine::Object::Destroy(gameObject());
}

void RandomVxAdPrefab::LateUpdate() {
  // Without the test on currentAd, the back key would run StopAd with no ad shown, and a rewarded
  // host would report a reward.
  if (currentAd && engine::Input::GetKeyDown(engine::KeyCode::Escape)) StopAd();
}

void RandomVxAdPrefab::StartAd() {
  if (currentAd) {
    engine::Debug::LogError(std::string("a vx ad of type ") + VxAdTypeName(type) + " already has a currentAd running named " +
                            currentAd->gameObject()->name());
    return;
  }
  if (ads.empty()) {
    engine::Debug::LogError(std::string("a vx ad of type ") + VxAdTypeName(type) + " has no creatives to show");
    return;
  }
  const auto& pick = ads[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ads.size())))];
  engine::GameObject* made = pick->Instantiate(hostCanvas.get());
  // Leaving here keeps the backdrop and close button hidden, so a failed creation does not cover
  // the game.
  if (!made) return;
  made->SetActive(true);  // the creative's first showing
  currentAd = made->GetComponent<StandardModules::Ads::VxAdPrefab>();
  if (adBackdrop) adBackdrop->gameObject()->SetActive(true);
  if (closeButton) {
    closeButton->gameObject()->SetActive(true);
    closeButton->transform()->SetAsLastSibling();  // above the creative
  }
  // Taken last, when the ad is up; StopAd subtracts it to log how long the ad stayed open.
  adStartTime = engine::Time::time();
}

void RandomVxAdPrefab::StopAd() {
  if (currentAd) engine::Object::Destroy(currentAd->gameObject());
  if (closeButton) closeButton->gameObject()->SetActive(false);
  if (adBackdrop) adBackdrop->gameObject()->SetActive(false);
  currentAd = nullptr;
  if (type == VxAdType::VxInterstitial) {
    char line[96];
    std::snprintf(line, sizeof line, "It took the user %g seconds to close the ad",
                  static_cast<double>(engine::Time::time() - adStartTime));
    engine::Debug::Log(line);
  }
  if (!rewarded) return;
  // Closing is what earns the reward; the dismissal follows it, as after a
  // network rewarded ad, so the game acts on the reward at once.
  if (auto* manager = StandardModule::IVxGameAdManager::Live()) {
    manager->OnRewardedVideoReceivedReward();
    manager->OnRewardedVideoDismissed();
  }
}

void RandomVxAdPrefab::OnClick() {
  engine::Debug::Log("VxAdPrefab Ad clicked");
  // The string becomes the click's analytics counter, so a rewarded showing is counted apart from
  // a plain one of the same kind.
  if (currentAd) currentAd->OnClick(rewarded ? "VxRewarded" : VxAdTypeName(type));
}

#include "engagement/GameAdManager.h"

#include "core/FrameworkHooks.h"
#include "engine/Log.h"

namespace Assets::Scripts::Ads {

void GameAdManager::WakeUp(std::function<void()> onWakeUpComplete) {
  onAdSDKInitialized = std::move(onWakeUpComplete);
  StartAdSdk();
}

void GameAdManager::StartAdSdk() {
  ++startCount;
  engine::Debug::Log("Calling StartAdSdk.. Ads may now begin!");
  if (StandardModule::Hooks().newStateEvent) StandardModule::Hooks().newStateEvent("startAdSDK");
  engine::Debug::Log("starting GameAdManager");
}

}  // namespace Assets::Scripts::Ads

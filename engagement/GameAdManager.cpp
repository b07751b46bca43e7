#include "engagement/GameAdManager.h"

#include "core/FrameworkHooks.h"
#include "core/VxGameManager.h"
#include "core/device/DeviceInfo.h"
#include "engine/Log.h"

namespace Assets::Scripts::Ads {

void GameAdManager::WakeUp(std::function<void()> onWakeUpComplete) {
  onAdSDKInitialized = std::move(onWakeUpComplete);
  StartAdSdk();
}

void GameAdManager::StartAdSdk() {
  ++startCount;
  engine::Debug::Log("Calling StartAdSdk.. Ads may now begin!");
  // No ad SDK on an excluded device; whoever waits for the start is released.
  auto* manager = engine::FindObjectOfType<StandardModule::VxGameManager>();
  if (StandardModules::DeviceInfo::DeviceInfo::IsCurrentDeviceExcluded(manager ? manager->deviceExclusionSettings
                                                                               : nullptr)) {
    if (onAdSDKInitialized) onAdSDKInitialized();
    return;
  }
  if (StandardModule::Hooks().newStateEvent) StandardModule::Hooks().newStateEvent("startAdSDK");
  engine::Debug::Log("starting GameAdManager");
}

}  // namespace Assets::Scripts::Ads

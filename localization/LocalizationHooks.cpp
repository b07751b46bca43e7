/*
 * Hands the framework core two callbacks into the localization manager; the second does nothing
 * when Instance gives no manager.
 */
#include "localization/LocalizationHooks.h"

#include "core/FrameworkHooks.h"
#include "localization/LocalizationManager.h"

namespace Localization {

void InstallLocalizationHooks() {
  auto& hooks = StandardModule::Hooks();
  hooks.localizationIsActive = [] { return LocalizationManager::IsActive(); };
  hooks.subscribeToOnAssetBundlesLoaded = [] {
    if (LocalizationManager* manager = LocalizationManager::Instance()) manager->SubscribeToOnAssetBundlesLoaded();
  };
}

}  // namespace Localization

/*
 * Forwards a few localization queries to the manager, so that callers need not include its header.
 */
#include "carried_over/online/LocalizationLookup.h"

#include "localization/LocalizationManager.h"

namespace carried_over {

using Localization::LocalizationManager;

bool LocalizationActive() { return LocalizationManager::IsActive(); }

std::optional<std::string> GeneralText(const std::string& key) {
  LocalizationManager* manager = LocalizationManager::Instance();
  // Without a manager the text is simply absent, and the caller chooses what to show instead.
  return manager ? manager->GetTextWithTag(key, Localization::XMLDatabase::General) : std::nullopt;
}

std::string DefaultLanguageCode() { return LocalizationManager::DEFAULT_PREF_VALUE; }

}  // namespace carried_over

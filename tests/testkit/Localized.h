#pragma once
#include <string>

#include "engine/PlayerPrefs.h"
#include "localization/LocalizationHooks.h"
#include "localization/LocalizationManager.h"

namespace testkit {

// Localization as the running program has it, started at once: the shipped
// settings and tables, the core's hooks, and the language of `code`.
inline Localization::LocalizationManager* StartLocalization(const std::string& code = "EN") {
  Localization::InstallLocalizationHooks();
  engine::PlayerPrefs::SetString(Localization::LocalizationManager::LANG_PREF_KEY, code);
  Localization::LocalizationManager* manager = Localization::LocalizationManager::Instance();
  manager->CancelInvoke("Initialize");
  manager->Initialize();
  return manager;
}

// Switches to the listed language of `code`, as the picker does.
inline void SwitchLanguage(const std::string& code) {
  Localization::LocalizationManager* manager = Localization::LocalizationManager::Instance();
  for (const auto& language : manager->allLocalizedLanaguages)
    if (language->languageCode == code) manager->SetLocalizedLanguage(language);
}

}  // namespace testkit

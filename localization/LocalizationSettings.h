#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "localization/LocalizedLanguage.h"

namespace Localization {

// The settings asset (resource "LocalizationSettings"): whether texts are
// localized, the languages in the order the picker shows them, the default
// language and whether the first start follows the system language.
//
// Its file is a JSON object with these members (all optional); a language's
// files, flag and font asset are given by resource path:
//   {"useLocalization": true, "defaultLanguage": 0, "localizeToSystemDetectedLanguage": true,
//    "localizedLanguages": [{"languageName": "German", "langaugeDisplayName": "Deutsch",
//      "languageCode": "DE", "localizedTextFile": "Localization/strings-DE", "fontAsset": null}]}
// A member of the wrong type makes the file unusable.
struct LocalizationSettings {
  bool useLocalization = true;
  bool useAssetBundles = false;
  std::vector<std::shared_ptr<LocalizedLanguage>> localizedLanguages;
  int32_t defaultLanguage = 0;  // in the list of listed languages
  bool localizeToSystemDetectedLanguage = false;
  bool fontsImported = false;

  static constexpr size_t kMaxBytes = size_t{1} << 20;

  // useLocalization, every language (LocalizedLanguage::CopyOf), the default
  // and the system-language switch.
  static LocalizationSettings CopyOf(const LocalizationSettings& other);
  static std::shared_ptr<LocalizationSettings> Read(const std::vector<uint8_t>& bytes, std::string name,
                                                    std::string* error);
  // Lets Resources load the asset; once is enough.
  static void RegisterReader();
};

}  // namespace Localization

/*
 * Turns the JSON settings asset into a LocalizationSettings object with its languages.
 * RegisterReader hands Read to Resources; Read parses the bytes, checks the outer shape and fills
 * the fields through Take, TakeAsset and ReadLanguage. Those helpers throw Unusable, which Read
 * converts into an error text and a null result, so a caller gets complete settings or none. Text
 * files, flags and fonts are loaded while the JSON is being read.
 */
#include "localization/LocalizationSettings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/BoundedDocument.h"
#include "engine/Log.h"
#include "engine/assets/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/text/FontAsset.h"

namespace Localization {
namespace {

using nlohmann::json;

// Stays inside this file: the helpers throw it and Read catches it.
struct Unusable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A missing or null member leaves `out` at its default. The library's exception is translated
// because Read catches only Unusable; "useLocalization": "yes" is reported as "useLocalization"
// has the wrong type.
template <class T>
void Take(const json& object, const char* key, T& out) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  try {
    out = it->get<T>();
  } catch (const json::exception&) {
    throw Unusable(std::string("\"") + key + "\" has the wrong type");
  }
}

// A resource named by path; a named one that cannot be loaded is logged.
template <class Asset>
void TakeAsset(const json& object, const char* key, std::shared_ptr<Asset>& out) {
  // A missing or empty path keeps `out` unchanged. A path that loads nothing sets it to null and
  // only warns, while a path that is not a string still makes the file unusable.
  std::string path;
  Take(object, key, path);
  if (path.empty()) return;
  out = engine::Resources::Load<Asset>(path);
  if (!out) engine::Debug::LogWarning(std::string("LocalizationSettings: ") + key + " \"" + path + "\" not found");
}

// The keys must match the file letter for letter, "langaugeDisplayName" included: a key that is
// not found is skipped silently and the field keeps its default.
std::shared_ptr<LocalizedLanguage> ReadLanguage(const json& entry) {
  if (!entry.is_object()) throw Unusable("a language is not an object");
  auto lang = std::make_shared<LocalizedLanguage>();
  Take(entry, "languageName", lang->languageName);
  Take(entry, "isLanguageEnabled", lang->isLanguageEnabled);
  Take(entry, "langaugeDisplayName", lang->langaugeDisplayName);
  Take(entry, "languageCode", lang->languageCode);
  TakeAsset(entry, "languageFlag", lang->languageFlag);
  TakeAsset(entry, "localizedTextFile", lang->localizedTextFile);
  TakeAsset(entry, "SMTextFile", lang->SMTextFile);
  Take(entry, "disableBoldText", lang->disableBoldText);
  TakeAsset(entry, "fontAsset", lang->fontAsset);
  Take(entry, "sourceFontFileName", lang->sourceFontFileName);
  Take(entry, "fontAtlasSize", lang->fontAtlasSize);
  Take(entry, "assetBundleName", lang->assetBundleName);
  Take(entry, "fontAssetName", lang->fontAssetName);
  Take(entry, "showFontSettings", lang->showFontSettings);
  Take(entry, "showCustomXMLs", lang->showCustomXMLs);
  Take(entry, "usesAssetBundle", lang->usesAssetBundle);
  TakeAsset(entry, "PISTextFile", lang->PISTextFile);
  TakeAsset(entry, "TutTextFile", lang->TutTextFile);
  TakeAsset(entry, "DataTextFile", lang->DataTextFile);
  TakeAsset(entry, "QuestTextFile", lang->QuestTextFile);
  TakeAsset(entry, "NotesTextFile", lang->NotesTextFile);
  TakeAsset(entry, "SpecialEventsTextFile", lang->SpecialEventsTextFile);
  return lang;
}

}  // namespace

// Languages are duplicated, so editing a copied one leaves the original alone, but both point to
// the same files and fonts. Null entries are kept, which preserves positions.
LocalizationSettings LocalizationSettings::CopyOf(const LocalizationSettings& other) {
  LocalizationSettings copy;
  copy.useLocalization = other.useLocalization;
  for (const auto& lang : other.localizedLanguages)
    copy.localizedLanguages.push_back(
        lang ? std::make_shared<LocalizedLanguage>(LocalizedLanguage::CopyOf(*lang)) : nullptr);
  copy.defaultLanguage = other.defaultLanguage;
  copy.localizeToSystemDetectedLanguage = other.localizeToSystemDetectedLanguage;
  return copy;
}

// `error` must not be null, as each failure writes to it unchecked; success leaves it untouched.
std::shared_ptr<LocalizationSettings> LocalizationSettings::Read(const std::vector<uint8_t>& bytes, std::string,
                                                                 std::string* error) {
  json file;
  try {
    // kMaxBytes is 1 << 20, that is 1,048,576 bytes.
    file = engine::ParseJsonDocument({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, {kMaxBytes});
  } catch (const engine::DocumentError& e) {
    *error = e.what();
    return nullptr;
  }
  // Looking up a member in an array finds nothing, so without this test a file holding [] would
  // pass as settings with all defaults.
  if (!file.is_object()) {
    *error = "not a JSON object";
    return nullptr;
  }
  auto settings = std::make_shared<LocalizationSettings>();
  try {
    Take(file, "useLocalization", settings->useLocalization);
    Take(file, "useAssetBundles", settings->useAssetBundles);
    // Read without Take, so an explicit null is refused here, while leaving the member out gives
    // an empty list.
    if (auto it = file.find("localizedLanguages"); it != file.end()) {
      if (!it->is_array()) throw Unusable("\"localizedLanguages\" is not an array");
      // One bad entry rejects the whole file. File order is kept, and defaultLanguage depends on
      // it.
      for (const json& entry : *it) settings->localizedLanguages.push_back(ReadLanguage(entry));
    }
    Take(file, "defaultLanguage", settings->defaultLanguage);
    Take(file, "localizeToSystemDetectedLanguage", settings->localizeToSystemDetectedLanguage);
    Take(file, "fontsImported", settings->fontsImported);
  } catch (const Unusable& e) {
    *error = e.what();
    return nullptr;
  }
  return settings;
}

void LocalizationSettings::RegisterReader() {
  // A local static is initialized once, so repeated calls, such as a second Initialize without
  // settings, register nothing more.
  static const bool registered = [] {
    engine::Resources::RegisterReader<LocalizationSettings>("localization settings", {".json"}, &Read);
    return true;
  }();
  (void)registered;
}

}  // namespace Localization

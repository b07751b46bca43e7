/*
 * Picks the current language, parses its string tables into maps and serves texts from them by
 * key. Awake schedules Initialize, which loads the settings, filters the usable languages, lets
 * GetCurrentLanguage choose one and then raises OnLocalizationInitializedEvent. Both setters fill
 * the maps through InitLocalizedContent, so currentLanaguage has to be assigned before it runs.
 * Initialize and SetLocalizedLanguage catch the StringTableError that a faulty table raises and
 * log it. Look-ups by language code use a separate one-table cache and leave the current maps
 * alone.
 */
#include "localization/LocalizationManager.h"

#include "data/assets/AssetManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/text/Font.h"
#include "engine/text/FontAsset.h"
#include "localization/HindiGlyphTable.h"
#include "localization/StringTable.h"

namespace Localization {
namespace {

// Passed to Invoke by Awake. Until Initialize has run, the maps are empty unless a language was
// set directly.
constexpr float kInitializeDelay = 0.1f;
// Hands out a copy, so a text stays valid after a language switch clears the map. A key stored
// with an empty text gives an empty string, not nullopt.
std::optional<std::string> Find(const LocalizationManager::Tags& tags, const std::string& key) {
  auto it = tags.find(key);
  if (it == tags.end()) return std::nullopt;
  return it->second;
}

}  // namespace

// AssignTextFilesFromBundle joins these names with the language code: Data for "DE" becomes
// "Data-DE". It reads them with at(), which throws for a table that has no entry here.
const std::map<XMLDatabase, std::string>& LocalizationManager::XMLFileKey() {
  static const std::map<XMLDatabase, std::string> keys = {
      {XMLDatabase::General, "strings"}, {XMLDatabase::PlayerInfoStatic, "PIS"}, {XMLDatabase::Tutorial, "Tut"},
      {XMLDatabase::Data, "Data"},       {XMLDatabase::Quests, "Quests"},        {XMLDatabase::Notes, "Notes"},
      {XMLDatabase::SpecialEvents, "SpecialEvents"}};
  return keys;
}

// Awake's Invoke asks for the method by this name, so the two strings must stay equal.
LocalizationManager::LocalizationManager() { RegisterMessage("Initialize", &LocalizationManager::Initialize); }

LocalizationManager* LocalizationManager::Existing() { return live_.get(); }

bool LocalizationManager::IsActive() {
  LocalizationManager* manager = Existing();
  return manager && manager->localizationSettings && manager->localizationSettings->useLocalization;
}

void LocalizationManager::Awake() {
  // The first manager to wake is the one Existing returns; a second does not displace it.
  if (!live_) live_ = this;
  Invoke("Initialize", kInitializeDelay);
}

void LocalizationManager::OnDisable() {
  if (!hasSubscribedToAssetBundles) return;
  // The asset manager may have gone since the subscription, hence the test. The flag is cleared
  // either way, so subscribing again stays possible.
  if (AssetManager::instance) AssetManager::instance->onAssetBundlesLoaded.Remove(bundlesToken_);
  hasSubscribedToAssetBundles = false;
}

// A repeated call skips the settings and the language choice but loads the font and raises the
// event again. A StringTableError ends the run before the event and leaves hasInitialized false,
// so the next call enters the set-up again.
void LocalizationManager::Initialize() {
  try {
    if (!hasInitialized) {
      engine::Debug::Log("[Localization] Initialize");
      if (!localizationSettings) {
        LocalizationSettings::RegisterReader();
        localizationSettings = engine::Resources::Load<LocalizationSettings>("LocalizationSettings");
      }
      if (localizationSettings && localizationSettings->useLocalization) {
        // An earlier attempt stopped by a table fault may have filled the list already; without
        // clearing, its languages would appear twice.
        allLocalizedLanaguages.clear();
        // The General file is required: a language that has only other tables is not offered.
        for (const auto& lang : localizationSettings->localizedLanguages)
          if (lang && lang->isLanguageEnabled && !lang->languageCode.empty() && lang->localizedTextFile)
            allLocalizedLanaguages.push_back(lang);
        // Every listed language's font is prepared, not just the current one's, so a later switch
        // needs no font step.
        for (const auto& lang : allLocalizedLanaguages)
          if (lang->fontAsset) PrepareHindiFont(lang->fontAsset->font);
        if (!allLocalizedLanaguages.empty()) {
          // Must come before the call below, since GetCurrentLanguage returns null while this is
          // false.
          isLocalizationSupported = true;
          currentLanaguage = GetCurrentLanguage();
        }
      }
      if (AssetManager::instance) SubscribeToOnAssetBundlesLoaded();
    }
    siddhanta = engine::Resources::Load<engine::Font>("SiddhantaUnity");
    PrepareHindiFont(siddhanta);
    if (!currentLanaguage) {
      // Listeners get a language object even when none could be chosen. This one carries only a
      // code, with no files or font.
      currentLanaguage = std::make_shared<LocalizedLanguage>();
      currentLanaguage->languageCode = DEFAULT_PREF_VALUE;
    }
    OnLocalizationInitializedEvent.Invoke(currentLanaguage, isLocalizationSupported);
    hasInitialized = true;
  } catch (const StringTableError& e) {
    engine::Debug::LogError(std::string("[Localization] ") + e.what());
  }
}

void LocalizationManager::PrepareHindiFont(const std::shared_ptr<engine::Font>& font) const {
  if (font) HindiGlyphTable::Install(*font);
}

// Returns the language already chosen, else tries the system language (only when no code is
// stored), then the stored code, then the default. The last two steps index the list, so it must
// not be empty; Initialize sets isLocalizationSupported only after checking that.
LocalizationManager::LanguageRef LocalizationManager::GetCurrentLanguage() {
  if (!isLocalizationSupported) return nullptr;
  if (currentLanaguage) return currentLanaguage;
  if (!engine::PlayerPrefs::HasKey(LANG_PREF_KEY) && localizationSettings->localizeToSystemDetectedLanguage) {
    const std::string system = engine::SystemLanguageName(engine::Application::systemLanguage());
    engine::Debug::Log("[Localization] System default language: " + system);
    LanguageRef candidate;
    // The loop does not stop at a match, so the last listed language whose name occurs in the
    // system name wins.
    for (const auto& lang : allLocalizedLanaguages)
      if (system.find(lang->languageName) != std::string::npos) candidate = lang;
    if (candidate) {
      SetLocalizedLanguageOnAutoDetect(candidate);
      return candidate;
    }
  }
  // Counts within the filtered list, not the settings' own: with EN, a disabled DE and FR, index 1
  // means FR and index 2 is out of range and falls back to EN.
  int32_t index = localizationSettings->defaultLanguage;
  if (index < 0 || static_cast<size_t>(index) >= allLocalizedLanaguages.size()) {
    engine::Debug::LogWarning("[Localization] The default language " + std::to_string(index) +
                              " is not listed; the first listed one stands in");
    index = 0;
  }
  // The default's code is used only when nothing is stored. A stored code that is no longer listed
  // matches nothing below and gives null.
  const std::string code =
      engine::PlayerPrefs::GetString(LANG_PREF_KEY, allLocalizedLanaguages[static_cast<size_t>(index)]->languageCode);
  for (const auto& lang : allLocalizedLanaguages)
    if (lang->languageCode == code) {
      SetLocalizedLanguageOnAutoDetect(lang);
      return lang;
    }
  return nullptr;
}

// Raises no OnLanguageChangedEvent; during start-up, Initialize announces the language itself. A
// table fault is passed on to the caller.
void LocalizationManager::SetLocalizedLanguageOnAutoDetect(const LanguageRef& lang) {
  if (!lang) return;
  hasLanguageChanged = true;
  currentLanaguage = lang;
  InitLocalizedContent();
  engine::PlayerPrefs::SetString(LANG_PREF_KEY, lang->languageCode);
}

void LocalizationManager::SetLocalizedLanguage(const LanguageRef& lang) {
  if (!lang) return;
  try {
    currentLanaguage = lang;
    // The tables are read before the code is stored and the event raised: a faulty language is not
    // remembered, and listeners find the new texts when they look them up.
    InitLocalizedContent();
    engine::PlayerPrefs::SetString(LANG_PREF_KEY, lang->languageCode);
    hasLanguageChanged = true;
    OnLanguageChangedEvent.Invoke(lang);
  } catch (const StringTableError& e) {
    engine::Debug::LogError(std::string("[Localization] ") + e.what());
  }
}

void LocalizationManager::InitLocalizedContent() {
  localizedTags.clear();
  if (currentLanaguage->localizedTextFile) StringTable::Read(currentLanaguage->localizedTextFile->text, localizedTags);
  PISLocalizedTags = PopulateTagDictionary(currentLanaguage->PISTextFile);
  TutLocalizedTags = PopulateTagDictionary(currentLanaguage->TutTextFile);
  DataLocalizedTags = PopulateTagDictionary(currentLanaguage->DataTextFile);
  QuestLocalizedTags = PopulateTagDictionary(currentLanaguage->QuestTextFile);
  NotesLocalizedTags = PopulateTagDictionary(currentLanaguage->NotesTextFile);
  SpecialEventLocalizedTags = PopulateTagDictionary(currentLanaguage->SpecialEventsTextFile);
}

// Builds a fresh map, so a language without this file ends up with an empty table and not the
// previous language's texts.
LocalizationManager::Tags LocalizationManager::PopulateTagDictionary(const std::shared_ptr<engine::TextAsset>& asset) {
  Tags tags;
  if (asset) StringTable::Read(asset->text, tags);
  return tags;
}

const LocalizationManager::Tags& LocalizationManager::TableOf(XMLDatabase db) const {
  switch (db) {
    case XMLDatabase::PlayerInfoStatic: return PISLocalizedTags;
    case XMLDatabase::Tutorial: return TutLocalizedTags;
    case XMLDatabase::Data: return DataLocalizedTags;
    case XMLDatabase::Quests: return QuestLocalizedTags;
    case XMLDatabase::Notes: return NotesLocalizedTags;
    case XMLDatabase::SpecialEvents: return SpecialEventLocalizedTags;
    default: return localizedTags;
  }
}

std::optional<std::string> LocalizationManager::GetTextWithTag(const std::string& key, XMLDatabase db) const {
  return Find(TableOf(db), key);
}

std::optional<std::string> LocalizationManager::GetTextWithTag(const std::string& key,
                                                               const std::vector<XMLDatabase>& dbs) const {
  // An empty text counts as missing here. With Quests holding "" and Data holding "Go" for the
  // key, {Quests, Data} gives "Go".
  for (XMLDatabase db : dbs)
    if (auto text = GetTextWithTag(key, db); text && !text->empty()) return text;
  return GetTextWithTag(key, XMLDatabase::General);
}

std::optional<std::string> LocalizationManager::GetTextWithTag(const std::string& key, const std::string& langCode,
                                                               XMLDatabase db) {
  // The cache holds one table, so alternating between two languages or tables parses a file at
  // each call. An unknown code is cached too, as an empty table.
  if (!tempLocalizedTags || tempLocalizedLangCode != langCode || tempLocalizedDB != db) {
    tempLocalizedTags = Tags();
    if (localizationSettings)
      for (const auto& lang : localizationSettings->localizedLanguages)
        if (lang && lang->isLanguageEnabled && lang->languageCode == langCode)
          tempLocalizedTags = PopulateTagDictionary(lang->GetTextFile(db));
    tempLocalizedLangCode = langCode;
    tempLocalizedDB = db;
  }
  return Find(*tempLocalizedTags, key);
}

void LocalizationManager::SubscribeToOnAssetBundlesLoaded() {
  if (hasSubscribedToAssetBundles || !AssetManager::instance) return;
  bundlesToken_ = AssetManager::instance->onAssetBundlesLoaded.Add([this] { InitializeFromBundles(); }, this);
  hasSubscribedToAssetBundles = true;
}

// Puts the bundle's files into the shared language objects and rebuilds the list from them. A file
// the bundle lacks leaves the one already assigned. The maps in use stay as they are until a
// language is set.
void LocalizationManager::AssignTextFilesFromBundle() {
  allLocalizedLanaguages.clear();
  engine::Debug::Log("[Localization] Assign text files from bundle");
  if (!localizationSettings || !AssetManager::instance) return;
  constexpr XMLDatabase order[] = {XMLDatabase::General, XMLDatabase::Data,   XMLDatabase::Notes,
                                   XMLDatabase::PlayerInfoStatic, XMLDatabase::Quests, XMLDatabase::SpecialEvents,
                                   XMLDatabase::Tutorial};
  for (const auto& lang : localizationSettings->localizedLanguages) {
    if (!lang || !lang->isLanguageEnabled) continue;
    for (XMLDatabase db : order)
      if (auto file = AssetManager::instance->LoadLocalizationXML(XMLFileKey().at(db) + "-" + lang->languageCode))
        lang->SetTextFile(db, file);
    if (lang->languageCode.empty() || !lang->localizedTextFile) continue;
    allLocalizedLanaguages.push_back(lang);
    if (currentLanaguage && lang->languageCode == currentLanaguage->languageCode) currentLanaguage = lang;
  }
}

// Takes the language by value so that the coroutine frame holds its own reference. Null neither
// switches nor waits.
engine::Coroutine LocalizationManager::RequestLanguageBundle(LanguageRef lang) {
  engine::Debug::LogError("request lang bundle");
  if (lang) {
    SetLocalizedLanguage(lang);
    co_await engine::NextFrame();
  }
}

}  // namespace Localization

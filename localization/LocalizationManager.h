#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "localization/LocalizationSettings.h"
#include "localization/LocalizedLanguage.h"
#include "localization/XMLDatabase.h"

namespace engine {
class Font;
struct TextAsset;
}  // namespace engine

namespace Localization {

// Chooses the language every text is shown in (stored, detected or the
// default), loads its seven string tables, answers look-ups by key and
// tells the texts when localization starts and when the language changes.
// One instance for the whole run; main thread only.
class LocalizationManager : public Singleton<LocalizationManager> {
 public:
  using Tags = std::unordered_map<std::string, std::string>;
  using LanguageRef = std::shared_ptr<LocalizedLanguage>;

  // Each table's file base name ("strings", "PIS", ...).
  static const std::map<XMLDatabase, std::string>& XMLFileKey();
  static constexpr const char* LANG_PREF_KEY = "currentLanguage";
  static constexpr const char* DEFAULT_PREF_VALUE = "EN";
  // Where language bundles would be fetched from; nothing reads it.
  static constexpr const char* LanguageBundlePath = "https://storage.kelvara-games.example/doredazi/languages/";
  // (current language, localization supported): at the end of every Initialize.
  static inline engine::Event<LanguageRef, bool> OnLocalizationInitializedEvent;
  // The new language: raised by SetLocalizedLanguage only.
  static inline engine::Event<LanguageRef> OnLanguageChangedEvent;

  std::shared_ptr<LocalizationSettings> localizationSettings;  // loaded by name when not set
  std::shared_ptr<engine::Font> siddhanta;                     // Devanagari font of the plain texts in Hindi
  LanguageRef currentLanaguage;
  std::vector<LanguageRef> allLocalizedLanaguages;
  bool hasInitialized = false;
  bool isLocalizationSupported = false;
  bool hasLanguageChanged = false;  // a language's tables were loaded; never cleared
  bool hasSubscribedToAssetBundles = false;
  Tags localizedTags, PISLocalizedTags, TutLocalizedTags, DataLocalizedTags, QuestLocalizedTags, NotesLocalizedTags,
      SpecialEventLocalizedTags;
  std::optional<Tags> tempLocalizedTags;  // one table of any language
  std::string tempLocalizedLangCode;
  XMLDatabase tempLocalizedDB = XMLDatabase::General;

  LocalizationManager();

  // The settings asset is loaded and says to localize.
  static bool IsActive();
  // The live manager, without creating one.
  static LocalizationManager* Existing();

  const LanguageRef& CurrentLanguage() const { return currentLanaguage; }
  // The key's text in a table of the current language (values outside 1..6:
  // General); nothing for a missing key.
  std::optional<std::string> GetTextWithTag(const std::string& key, XMLDatabase db) const;
  // The tables in order until one has a non-empty text, else General's.
  std::optional<std::string> GetTextWithTag(const std::string& key, const std::vector<XMLDatabase>& dbs) const;
  // In any enabled language's table, through a one-table cache.
  std::optional<std::string> GetTextWithTag(const std::string& key, const std::string& langCode, XMLDatabase db);

  LanguageRef GetCurrentLanguage();
  // Makes `lang` current, loads its tables, stores its code and raises
  // OnLanguageChangedEvent. A table fault stops it there (logged).
  void SetLocalizedLanguage(const LanguageRef& lang);
  void Initialize();
  void SubscribeToOnAssetBundlesLoaded();
  void InitializeFromBundles() {}
  void AssignTextFilesFromBundle();
  engine::Coroutine RequestLanguageBundle(LanguageRef lang);
  // One table file; empty when there is none. Throws StringTableError at a fault.
  static Tags PopulateTagDictionary(const std::shared_ptr<engine::TextAsset>& asset);

  void Awake() override;
  void OnDisable() override;

 private:
  void SetLocalizedLanguageOnAutoDetect(const LanguageRef& lang);
  void InitLocalizedContent();
  const Tags& TableOf(XMLDatabase db) const;
  // Gives the Devanagari fonts the glyphs the Hindi correction names.
  void PrepareHindiFont(const std::shared_ptr<engine::Font>& font) const;

  static inline engine::Ref<LocalizationManager> live_;
  uint64_t bundlesToken_ = 0;
};

}  // namespace Localization

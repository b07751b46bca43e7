/*
 * Shared ground for the localization tests: builders for string tables and languages held in
 * memory, and a fixture that puts them into the one LocalizationManager. Manager and ManagerWith
 * only prepare it, and Started also calls Initialize. Record listens to the manager's two static
 * events and writes each raise into events as a short string, which the tests compare as a list.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/resources/TextAsset.h"
#include "localization/LocalizationManager.h"
#include "testkit/EngineFixture.h"

namespace localization_test {

using Localization::LocalizationManager;
using Localization::LocalizationSettings;
using Localization::LocalizedLanguage;
using Entries = std::vector<std::pair<std::string, std::string>>;

// A string table file with these entries, in order.
inline std::shared_ptr<engine::TextAsset> TableFile(const Entries& entries, const std::string& name = "table") {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<strings>\n";
  // Key and text go in unescaped, so entries must not contain quotes, ampersands or angle
  // brackets. Duplicate keys are written out as given.
  for (const auto& [key, text] : entries) xml += "  <string name=\"" + key + "\" text=\"" + text + "\"/>\n";
  xml += "</strings>\n";
  return std::make_shared<engine::TextAsset>(engine::TextAsset{name, xml, {}});
}

inline std::shared_ptr<LocalizedLanguage> Language(const std::string& name, const std::string& code,
                                                   const Entries& general = {{"txtHello", "Hello"}},
                                                   bool enabled = true) {
  // A new object on each call, so tests can compare languages by pointer.
  auto lang = std::make_shared<LocalizedLanguage>();
  lang->languageName = name;
  lang->langaugeDisplayName = name;
  lang->languageCode = code;
  lang->isLanguageEnabled = enabled;
  lang->localizedTextFile = TableFile(general, "strings-" + code);
  return lang;
}

// A fresh engine with a localization manager on settings made here; the
// manager starts when the test says so.
class LocalizationTest : public testkit::EngineTest {
 protected:
  ~LocalizationTest() override {
    // The events are static and outlive the fixture, while the handlers hold this. Left attached,
    // they would run on a destroyed object in a later test.
    for (auto token : initializedTokens_) LocalizationManager::OnLocalizationInitializedEvent.Remove(token);
    for (auto token : changedTokens_) LocalizationManager::OnLanguageChangedEvent.Remove(token);
  }

  LocalizationManager* Manager(std::vector<std::shared_ptr<LocalizedLanguage>> languages, int defaultLanguage = 0,
                               bool detect = false) {
    auto settings = std::make_shared<LocalizationSettings>();
    settings->localizedLanguages = std::move(languages);
    settings->defaultLanguage = defaultLanguage;
    settings->localizeToSystemDetectedLanguage = detect;
    return ManagerWith(settings);
  }
  LocalizationManager* ManagerWith(std::shared_ptr<LocalizationSettings> settings) {
    LocalizationManager* manager = LocalizationManager::Instance();
    // A new manager starts itself after a short delay. Cancelling that leaves the test's own
    // Initialize as the only start.
    manager->CancelInvoke("Initialize");
    manager->localizationSettings = std::move(settings);
    return manager;
  }
  LocalizationManager* Started(std::vector<std::shared_ptr<LocalizedLanguage>> languages, int defaultLanguage = 0) {
    LocalizationManager* manager = Manager(std::move(languages), defaultLanguage);
    // The settings have to be in place by now, because Initialize chooses the language from them.
    manager->Initialize();
    return manager;
  }

  // Every raise of the two events, as "init:<code>:<supported>" and "changed:<code>".
  void Record() {
    // Only raises after this call are seen. Call it before the start to catch "init:EN:true", or
    // after it to see changes alone. A null language is written as "-".
    initializedTokens_.push_back(LocalizationManager::OnLocalizationInitializedEvent.Add(
        [this](std::shared_ptr<LocalizedLanguage> lang, bool supported) {
          events.push_back("init:" + (lang ? lang->languageCode : "-") + ":" + (supported ? "true" : "false"));
        }));
    changedTokens_.push_back(LocalizationManager::OnLanguageChangedEvent.Add(
        [this](std::shared_ptr<LocalizedLanguage> lang) { events.push_back("changed:" + lang->languageCode); }));
  }

  std::vector<std::string> events;

 private:
  std::vector<uint64_t> initializedTokens_, changedTokens_;
};

}  // namespace localization_test

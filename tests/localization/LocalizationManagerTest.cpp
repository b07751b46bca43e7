/*
 * Checks the localization manager from start to lookup. Initialize chooses a language from the
 * stored code, the system language or the default, loads its string tables and raises the start
 * event; SetLocalizedLanguage repeats the load for another language, stores its code and raises
 * the change event. GetTextWithTag then answers from the loaded tables. The later tests cover the
 * inputs to this: the bundle handler, the shipped tables, the settings file and the limits of the
 * XML reader.
 */
#include "localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "LocalizationFixture.h"
#include "data/assets/AssetManager.h"
#include "engine/Application.h"
#include "engine/resources/Resources.h"
#include "localization/StringTable.h"

namespace localization_test {
namespace {

using Localization::StringTable;
using Localization::StringTableError;
using Localization::XMLDatabase;

struct Lang {
  std::string name, code;
  bool enabled = true;
  // False leaves the language without its general table, which keeps it off the list even when it
  // is enabled.
  bool hasTable = true;
};

struct ChoiceCase {
  const char* what;
  std::vector<Lang> languages;
  engine::SystemLanguage system;
  // No value stands for a first start, with nothing saved yet.
  std::optional<std::string> stored;
  bool detect;
  int defaultIndex;
  std::string chosen;  // the current language's code; "EN" alone for the bare stand-in
  bool tablesLoaded;
};

TEST_F(LocalizationTest, TheLanguageIsTheStoredOneTheDetectedOneOrTheDefault) {
  using SL = engine::SystemLanguage;
  const std::vector<Lang> three = {{"English", "EN"}, {"German", "DE"}, {"French", "FR"}};
  // A language matches when its name occurs inside the system's name. "Chinese" and
  // "ChineseSimplified" both occur in "ChineseSimplified", so the later one wins and swapping them
  // swaps the result. The default index counts what is left after filtering: without Klingon
  // (disabled) and Elvish (no table) the list is EN, DE, and index 1 gives DE.
  const ChoiceCase cases[] = {
      {"the stored code, whatever the system says", three, SL::French, "DE", true, 0, "DE", true},
      {"first start: the system language", three, SL::French, std::nullopt, true, 0, "FR", true},
      {"first start without detection: the default", three, SL::French, std::nullopt, false, 1, "DE", true},
      {"the last listed name inside the system's wins",
       {{"Chinese", "ZH"}, {"ChineseSimplified", "ZS"}}, SL::ChineseSimplified, std::nullopt, true, 0, "ZS", true},
      {"in the other order the shorter name is last",
       {{"ChineseSimplified", "ZS"}, {"Chinese", "ZH"}}, SL::ChineseSimplified, std::nullopt, true, 0, "ZH", true},
      {"names compare case-sensitively", {{"english", "EN"}, {"Spanish", "ES"}}, SL::English, std::nullopt, true, 1,
       "ES", true},
      {"no match: the default index counts listed languages only",
       {{"Klingon", "KL", false}, {"Elvish", "EV", true, false}, {"English", "EN"}, {"German", "DE"}}, SL::Japanese,
       std::nullopt, true, 1, "DE", true},
      {"a language without a code is not listed", {{"English", ""}, {"German", "DE"}}, SL::English, std::nullopt,
       true, 0, "DE", true},
      {"a stored code nobody has: the bare stand-in", three, SL::English, "XX", true, 0, "EN", false},
      {"a default index outside the list: the first listed", three, SL::Japanese, std::nullopt, true, 7, "EN", true},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each successful case saves its language code, which the next case would otherwise find as
    // its stored one.
    engine::PlayerPrefs::DeleteAll();
    if (c.stored) engine::PlayerPrefs::SetString("currentLanguage", *c.stored);
    engine::Application::Facts().systemLanguage = c.system;
    std::vector<std::shared_ptr<LocalizedLanguage>> languages;
    for (const Lang& l : c.languages) {
      auto lang = Language(l.name, l.code, {{"txtHello", "Hello " + l.code}}, l.enabled);
      if (!l.hasTable) lang->localizedTextFile = nullptr;
      languages.push_back(lang);
    }
    LocalizationManager* manager = Manager(languages, c.defaultIndex, c.detect);
    manager->Initialize();
    ASSERT_TRUE(manager->CurrentLanguage());
    EXPECT_EQ(manager->CurrentLanguage()->languageCode, c.chosen);
    EXPECT_EQ(manager->GetTextWithTag("txtHello", XMLDatabase::General).has_value(), c.tablesLoaded);
    EXPECT_EQ(manager->hasLanguageChanged, c.tablesLoaded);
    EXPECT_TRUE(LocalizationManager::IsActive());
    if (c.tablesLoaded) {
      EXPECT_EQ(engine::PlayerPrefs::GetString("currentLanguage"), c.chosen);
    }
    // Makes the next round start with a new manager, since Instance() would otherwise hand back
    // this one with its state.
    engine::Object::DestroyImmediate(manager->gameObject());
  }
}

TEST_F(LocalizationTest, DetectionRunsOnlyOnTheFirstStart) {
  engine::Application::Facts().systemLanguage = engine::SystemLanguage::German;
  LocalizationManager* first = Manager({Language("English", "EN"), Language("German", "DE")}, 0, true);
  first->Initialize();
  EXPECT_EQ(first->CurrentLanguage()->languageCode, "DE");
  EXPECT_TRUE(log.Contains("[Localization] System default language: German"));
  // Only the manager goes; the saved preferences stay and carry "DE" into the second start.
  engine::Object::DestroyImmediate(first->gameObject());

  // Next start, on a French device: the stored German.
  engine::Application::Facts().systemLanguage = engine::SystemLanguage::French;
  log.Clear();
  LocalizationManager* second =
      Manager({Language("English", "EN"), Language("German", "DE"), Language("French", "FR")}, 0, true);
  second->Initialize();
  EXPECT_EQ(second->CurrentLanguage()->languageCode, "DE");
  EXPECT_FALSE(log.Contains("System default language"));
}

TEST_F(LocalizationTest, InitializeTellsWhetherLocalizationIsSupportedAndNoChangeIsRaisedAtStart) {
  // Recording starts before any manager does. The lists are compared whole, so a "changed" entry
  // at start would fail them too.
  Record();
  auto off = std::make_shared<LocalizationSettings>();
  off->useLocalization = false;
  // With localization off the language is still reported, but with false, and lookups give
  // nothing.
  off->localizedLanguages = {Language("English", "EN")};
  LocalizationManager* manager = ManagerWith(off);
  manager->Initialize();
  EXPECT_FALSE(LocalizationManager::IsActive());
  EXPECT_EQ(manager->GetTextWithTag("txtHello", XMLDatabase::General), std::nullopt);
  EXPECT_EQ(events, (std::vector<std::string>{"init:EN:false"}));
  engine::Object::DestroyImmediate(manager->gameObject());

  events.clear();
  Started({Language("English", "EN", {{"txtHello", "Hello"}})});
  EXPECT_EQ(events, (std::vector<std::string>{"init:EN:true"}));

  events.clear();
  Manager({}, 0)->Initialize();  // nothing listed: active, but nothing is localized
  EXPECT_EQ(events, (std::vector<std::string>{"init:EN:true"}));
}

TEST_F(LocalizationTest, TheSettingsAssetIsLoadedByNameWhenTheSceneSetsNone) {
  LocalizationManager* manager = LocalizationManager::Instance();
  // Done by hand because ManagerWith would also set the settings, and this test needs them unset.
  manager->CancelInvoke("Initialize");
  EXPECT_FALSE(LocalizationManager::IsActive()) << "not before it starts";
  manager->Initialize();
  ASSERT_TRUE(manager->localizationSettings);
  EXPECT_TRUE(LocalizationManager::IsActive());
  std::vector<std::string> codes;
  for (const auto& lang : manager->allLocalizedLanaguages) codes.push_back(lang->languageCode);
  EXPECT_EQ(codes, (std::vector<std::string>{"EN", "ES", "PT", "FR", "DE", "HI"}));
  EXPECT_TRUE(manager->siddhanta);
  EXPECT_TRUE(log.Contains("[Localization] Initialize"));
}

TEST_F(LocalizationTest, ItStartsATenthOfASecondAfterItIsCreated) {
  Record();
  // Taken straight from Instance(), since the fixture's helpers cancel the delayed start that is
  // tested here. The waits add up: 0.05 s is too early, 0.15 s is past the tenth.
  LocalizationManager::Instance();
  Seconds(0.05f);
  EXPECT_TRUE(events.empty());
  Seconds(0.1f);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(LocalizationTest, LookupsByTableAndList) {
  // Lookups come in two forms. With a list, the tables are tried in order, then General, and empty
  // texts are passed over: for txtBoth, Data holds "", so Notes answers, and with Data alone
  // General does. With a single table only that one is asked, and an empty text is returned as it
  // is.
  auto lang = Language("English", "EN", {{"txtOnlyGeneral", "general"}, {"txtBoth", "general both"}});
  lang->DataTextFile = TableFile({{"txtBoth", ""}, {"txtData", "data"}});
  lang->NotesTextFile = TableFile({{"txtBoth", "notes both"}});
  lang->QuestTextFile = TableFile({{"txtQuest", "quest"}});
  LocalizationManager* m = Started({lang});
  using DB = XMLDatabase;
  struct Case {
    const char* key;
    std::vector<DB> tables;
    std::optional<std::string> text;
  } cases[] = {
      {"txtOnlyGeneral", {}, "general"},
      {"txtOnlyGeneral", {DB::Quests}, "general"},  // the list falls back to General
      {"txtBoth", {DB::Data, DB::Notes}, "notes both"},  // an empty text counts as none
      {"txtBoth", {DB::Data}, "general both"},
      {"txtQuest", {DB::Quests}, "quest"},
      {"txtMissing", {DB::Quests}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(m->GetTextWithTag(c.key, c.tables), c.text) << c.key;
  EXPECT_EQ(m->GetTextWithTag("txtOnlyGeneral", DB::Quests), std::nullopt);
  EXPECT_EQ(m->GetTextWithTag("txtData", DB::Data), "data");
  EXPECT_EQ(m->GetTextWithTag("txtBoth", DB::Data), "");
  // A value outside the enumeration is answered from General.
  EXPECT_EQ(m->GetTextWithTag("txtOnlyGeneral", static_cast<DB>(42)), "general");
}

TEST_F(LocalizationTest, PerLanguageLookupsAnswerForTheLanguageAskedFor) {
  LocalizationManager* m =
      Started({Language("English", "EN", {{"txtHi", "Hi"}}), Language("German", "DE", {{"txtHi", "Hallo"}}),
               Language("French", "FR", {{"txtHi", "Salut"}}, false)});
  // German, English and German again, while English stays current: an answer kept from the
  // language asked before would show up here.
  EXPECT_EQ(m->GetTextWithTag("txtHi", "DE", XMLDatabase::General), "Hallo");
  EXPECT_EQ(m->GetTextWithTag("txtHi", "EN", XMLDatabase::General), "Hi");
  EXPECT_EQ(m->GetTextWithTag("txtHi", "DE", XMLDatabase::General), "Hallo");
  EXPECT_EQ(m->GetTextWithTag("txtHi", "FR", XMLDatabase::General), std::nullopt) << "a disabled language";
  EXPECT_EQ(m->GetTextWithTag("txtHi", "DE", XMLDatabase::Quests), std::nullopt);
}

TEST_F(LocalizationTest, SwitchingLoadsTheTablesStoresTheCodeAndTellsTheTexts) {
  auto german = Language("German", "DE", {{"txtHello", "Hallo"}});
  LocalizationManager* m = Started({Language("English", "EN"), german});
  Record();
  m->SetLocalizedLanguage(german);
  EXPECT_EQ(m->GetTextWithTag("txtHello", XMLDatabase::General), "Hallo");
  EXPECT_EQ(engine::PlayerPrefs::GetString("currentLanguage"), "DE");
  EXPECT_EQ(events, (std::vector<std::string>{"changed:DE"}));
  // Null is ignored: the language stays German and no second event is raised.
  m->SetLocalizedLanguage(nullptr);
  EXPECT_EQ(m->CurrentLanguage(), german);
  EXPECT_EQ(events.size(), 1u);
}

// Wraps empty elements in one another: a depth of 2 gives "<d><d></d></d>", and 0 gives an empty
// string.
std::string Nested(int depth) {
  std::string xml;
  for (int i = 0; i < depth; ++i) xml = "<d>" + xml + "</d>";
  return xml;
}

// A bad table ends the load where the fault is: what was read stays, and
// neither the code nor the event follows.
TEST_F(LocalizationTest, ABadTableEndsTheLoadAtTheFault) {
  auto english = Language("English", "EN", {{"txtHello", "Hello"}});
  // Starting in English stores "EN", the code that must still be there after each failed switch.
  LocalizationManager* m = Started({english, Language("German", "DE")});
  Record();
  struct Case {
    const char* what;
    std::string xml;
    // Keys that must or must not be found afterwards. In the first two cases "a" comes before the
    // fault and stays, while "c" comes after it and is never reached. The nesting case loses even
    // "a", because the file is refused before any entry is taken.
    std::vector<std::string> kept, lost;
  } cases[] = {
      {"a key given twice", "<s><string name=\"a\" text=\"A\"/><string name=\"a\" text=\"B\"/><string name=\"c\" text=\"C\"/></s>",
       {"a"}, {"c"}},
      {"an entry without text", "<s><string name=\"a\" text=\"A\"/><string name=\"b\"/><string name=\"c\" text=\"C\"/></s>",
       {"a"}, {"c"}},
      {"not well-formed", "<s><string name=\"a\" text=\"A\"/><string name=\"c\" text=\"C\"", {"a"}, {}},
      {"nested too deep: refused whole",
       "<s><string name=\"a\" text=\"A\"/>" + Nested(200) + "</s>", {}, {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto broken = Language("Broken", "BR");
    broken->localizedTextFile = std::make_shared<engine::TextAsset>(engine::TextAsset{"broken", c.xml, {}});
    // This table is well-formed, so its key can only be absent because the load stopped at the
    // broken table before it.
    broken->QuestTextFile = TableFile({{"txtQuest", "quest"}});
    // Back to a good language before each case. That switch raises an event of its own, so the
    // list is cleared after it.
    m->SetLocalizedLanguage(english);
    events.clear();
    m->SetLocalizedLanguage(broken);
    for (const auto& key : c.kept) EXPECT_TRUE(m->GetTextWithTag(key, XMLDatabase::General)) << key;
    for (const auto& key : c.lost) EXPECT_FALSE(m->GetTextWithTag(key, XMLDatabase::General)) << key;
    EXPECT_FALSE(m->GetTextWithTag("txtQuest", XMLDatabase::Quests)) << "the further tables were not read";
    EXPECT_EQ(engine::PlayerPrefs::GetString("currentLanguage"), "EN");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Contains("[Localization] string table:"));
  }
}

TEST_F(LocalizationTest, TheBundleHandlerIsAttachedOnceAndDetachedWhenDisabled) {
  // The manager attaches to this object's event, so it has to exist before the subscription.
  auto* assets = engine::GameObject::Create("Assets")->AddComponent<AssetManager>();
  LocalizationManager* m = Manager({Language("English", "EN")});
  m->SubscribeToOnAssetBundlesLoaded();
  // The second call must not add a second handler, or each bundle load would be handled twice.
  m->SubscribeToOnAssetBundlesLoaded();
  EXPECT_EQ(assets->onAssetBundlesLoaded.Count(), 1u);
  m->setEnabled(false);
  EXPECT_EQ(assets->onAssetBundlesLoaded.Count(), 0u);
  EXPECT_FALSE(m->hasSubscribedToAssetBundles);
}

TEST_F(LocalizationTest, TheTablesAreNamedByBaseNameAndCode) {
  const auto& keys = LocalizationManager::XMLFileKey();
  EXPECT_EQ(keys.at(XMLDatabase::General), "strings");
  // A table's file name is its base name, a hyphen and the language code, so the tutorial table in
  // Hindi is "Tut-HI".
  EXPECT_EQ(keys.at(XMLDatabase::Tutorial) + "-HI", "Tut-HI");
  EXPECT_EQ(keys.size(), 7u);
  // The bundle path looks for "strings-DE" and the rest at the top of the
  // assets, where nothing ships: the language keeps its files and stays listed.
  auto german = Language("German", "DE", {{"txtHello", "Hallo"}});
  auto file = german->localizedTextFile;
  LocalizationManager* m = Started({german});
  engine::GameObject::Create("Assets")->AddComponent<AssetManager>();
  m->AssignTextFilesFromBundle();
  EXPECT_TRUE(log.Contains("[Localization] Assign text files from bundle"));
  ASSERT_EQ(m->allLocalizedLanaguages.size(), 1u);
  // Compared by pointer: a failed search must leave the same file in place and not clear it.
  EXPECT_EQ(m->allLocalizedLanaguages[0]->localizedTextFile, file);
  EXPECT_EQ(m->CurrentLanguage(), german);
}

// Every table we ship loads whole, and every language has every key the
// English table has, with the same placeholders.
TEST_F(LocalizationTest, EveryShippedTableLoadsWholeAndIsComplete) {
  auto english = StringTable::Parse(engine::Resources::Load<engine::TextAsset>("Localization/strings-EN")->text);
  // Guards the loop below, which would prove nothing if the English table came out empty.
  EXPECT_GT(english.entries().size(), 150u);
  for (const char* code : {"EN", "ES", "PT", "FR", "DE", "HI"}) {
    SCOPED_TRACE(code);
    auto file = engine::Resources::Load<engine::TextAsset>(std::string("Localization/strings-") + code);
    ASSERT_TRUE(file);
    StringTable::Entries entries;
    // Read throws at a fault, so passing here means that the file was read to its end.
    EXPECT_NO_THROW(StringTable::Read(file->text, entries));
    // Equal counts, together with finding each English key below, mean that both tables have
    // exactly the same keys.
    EXPECT_EQ(entries.size(), english.entries().size());
    for (const auto& [key, text] : english.entries()) {
      auto it = entries.find(key);
      ASSERT_NE(it, entries.end()) << key;
      // A lookup by list treats an empty text as none, so an empty translation would count as
      // missing.
      EXPECT_FALSE(it->second.empty()) << key;
      EXPECT_EQ(it->second.find("{0}") != std::string::npos, text.find("{0}") != std::string::npos) << key;
    }
  }
}

// The settings asset: a usable file, and files refused whole with the reason.
TEST_F(LocalizationTest, TheSettingsFileIsReadWithinBoundsOrRefused) {
  struct Case {
    const char* what;
    std::string json;
    const char* error;  // none: read
  } cases[] = {
      {"a usable file",
       R"({"defaultLanguage": 2, "localizedLanguages": [{"languageCode": "EN",
           "localizedTextFile": "Localization/strings-EN"}]})",
       nullptr},
      {"not JSON", "{\"useLocalization\": tru", "parse error"},
      {"not an object", "[true]", "not a JSON object"},
      {"languages not a list", R"({"localizedLanguages": 3})", "\"localizedLanguages\" is not an array"},
      {"a language not an object", R"({"localizedLanguages": [3]})", "a language is not an object"},
      {"a member of the wrong type", R"({"defaultLanguage": "one"})", "\"defaultLanguage\" has the wrong type"},
      {"nested too deep", "{\"a\": " + std::string(100, '[') + std::string(100, ']') + "}", "deep"},
      {"too large", "{\"a\": \"" + std::string(LocalizationSettings::kMaxBytes, 'x') + "\"}", "large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    // On refusal the result is null and the reason is in error; the cases look for a part of that
    // message.
    auto settings = LocalizationSettings::Read({c.json.begin(), c.json.end()}, "LocalizationSettings", &error);
    if (!c.error) {
      ASSERT_TRUE(settings) << error;
      // The file lists one language, yet index 2 is kept as read. A default outside the list is
      // dealt with at start, where the first listed language is taken.
      EXPECT_EQ(settings->defaultLanguage, 2);
      ASSERT_EQ(settings->localizedLanguages.size(), 1u);
      // The path in the JSON has been turned into a loaded asset, not just kept as a string.
      EXPECT_TRUE(settings->localizedLanguages[0]->localizedTextFile);
      continue;
    }
    EXPECT_FALSE(settings);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(StringTableReadTest, NoDtdNoEntityAndABoundedSize) {
  // A declared entity, external or not, is never expanded.
  StringTable table = StringTable::Parse(
      "<!DOCTYPE s [<!ENTITY xxe SYSTEM \"file:///etc/passwd\"><!ENTITY big \"BIG\">]>"
      "<s><string name=\"a\" text=\"&xxe;&big;&amp;\"/></s>");
  // The two declared entities stay in the text as written, while the built-in &amp; becomes a
  // plain ampersand.
  EXPECT_EQ(table.Lookup("a"), "&xxe;&big;&");
  // The value alone is kMaxBytes long, so the markup around it puts the file over the limit.
  std::string large = "<s><string name=\"a\" text=\"" + std::string(StringTable::kMaxBytes, 'x') + "\"/></s>";
  StringTable::Entries entries;
  EXPECT_THROW(StringTable::Read(large, entries), StringTableError);
  // The size is refused before any entry is stored, so the caller's map is left untouched.
  EXPECT_TRUE(entries.empty());
}

}  // namespace
}  // namespace localization_test

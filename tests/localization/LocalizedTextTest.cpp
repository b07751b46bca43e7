/*
 * Checks what text components show as the current language, their keys, values, fonts and the
 * texts written by code change. The fixture builds languages from short entry lists and starts a
 * manager with them; a test then creates a component with a key and a scene text and reads back
 * its text, font or record fields. The scene text matters beyond the first showing, because a
 * later write is compared with it to find the key or the values. Settings changed after creation
 * take effect at the next localization, so tests localize, write, switch or enable again before
 * they check.
 */
#include <gtest/gtest.h>

#include <set>

#include "LocalizationFixture.h"
#include "engine/Random.h"
#include "engine/text/FontAsset.h"
#include "engine/ui/RectTransform.h"
#include "localization/HindiCorrector.h"
#include "localization/LocalizedLabel.h"
#include "localization/LocalizedTMPro.h"
#include "localization/LocalizedText.h"
#include "localization/LocalizedTextMesh.h"

namespace localization_test {
namespace {

using Localization::LocalizationBase;
using Localization::LocalizedText;
using Localization::LocalizedTextMesh;
using Localization::LocalizedTMPro;
using Localization::XMLDatabase;

// With a manager already running, the text is translated by the time this returns, so anything a
// test sets on it afterwards has to wait for another localization.
template <class T>
T* Make(const std::string& key, const std::string& sceneText, const std::string& name = "Label") {
  return engine::RectTransform::Create(name)->gameObject()->AddComponent<T>(key, sceneText);
}

// Set up before its first enabling, as a scene sets its texts up.
template <class T, class Setup>
T* MakeWith(const std::string& key, const std::string& sceneText, Setup setup) {
  engine::GameObject* go = engine::RectTransform::Create("Label")->gameObject();
  // Inactive while the component is added, so setup runs before the first enabling. A value given
  // in setup is then already there when SetActive(true) localizes the text; with Make it would
  // come too late for that.
  go->SetActive(false);
  T* text = go->AddComponent<T>(key, sceneText);
  setup(text);
  go->SetActive(true);
  return text;
}

class LocalizedTextTest : public LocalizationTest {
 protected:
  // English and German, German current unless told otherwise.
  LocalizationManager* EnglishAndGerman(const Entries& en, const Entries& de, const std::string& current = "DE") {
    english = Language("English", "EN", en);
    german = Language("German", "DE", de);
    // Saved before Started, which begins with the language this code names: "DE" makes German
    // current although English is first in the list.
    engine::PlayerPrefs::SetString("currentLanguage", current);
    return Started({english, german});
  }
  // Kept so that a test can hand the same objects to SetLocalizedLanguage later. Tests that build
  // their own languages fill in only what they need.
  std::shared_ptr<LocalizedLanguage> english, german;
};

TEST_F(LocalizedTextTest, ValuesWrittenByCodeAreReadBackIntoTheTranslation) {
  LocalizationManager* m = EnglishAndGerman({{"txtScore", "Score: {0}"}}, {{"txtScore", "Punkte: {0}"}});
  auto* text =
      MakeWith<LocalizedTMPro>("txtScore", "Score: {0}", [](LocalizedTMPro* t) { Localization::WithValue(t, "0"); });
  EXPECT_EQ(text->text(), "Punkte: 0");
  // Cutting "{0}" out of the scene text "Score: {0}" leaves "Score: ", which is stored both as the
  // splitter and as the tag's default text.
  EXPECT_EQ(text->localization.formatSplitters[0], "Score: ");
  EXPECT_EQ(*text->localization.additionalTags[0].defaultText, "Score: ");
  // Taking the splitter "Score: " out of "Score: 42" leaves "42", which becomes the value and
  // fills "Punkte: {0}".
  text->setText("Score: 42");
  EXPECT_EQ(text->text(), "Punkte: 42");
  EXPECT_EQ(text->localization.formattedValues, (std::vector<std::string>{"42"}));
  // The switch uses the value read back from the last write, not the "0" given at setup.
  m->SetLocalizedLanguage(english);
  EXPECT_EQ(text->text(), "Score: 42");
}

// The ten cuts are shared by all tags of a record. Ten tags with one placeholder each spend them,
// so "t10 {0}" stays whole. In the second case the "}" ahead of the first "{" spends them all
// without removing anything, so even "x{0}" in the next tag keeps its placeholder.
TEST_F(LocalizedTextTest, PlaceholdersAreCutOutWithTenCutsForAllTags) {
  struct Case {
    const char* what;
    std::vector<std::string> defaults;
    std::vector<std::string> cut;
  } cases[] = {
      {"two placeholders, two spaces left", {"Level {0} of {1}"}, {"Level  of "}},
      {"a closing brace first uses up the budget", {"a}b{0}", "x{0}"}, {"a}b{0}", "x{0}"}},
      {"eleven tags: the eleventh keeps its placeholder",
       {"t0 {0}", "t1 {0}", "t2 {0}", "t3 {0}", "t4 {0}", "t5 {0}", "t6 {0}", "t7 {0}", "t8 {0}", "t9 {0}", "t10 {0}"},
       {"t0 ", "t1 ", "t2 ", "t3 ", "t4 ", "t5 ", "t6 ", "t7 ", "t8 ", "t9 ", "t10 {0}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalizationBase record;
    for (size_t i = 0; i < c.defaults.size(); ++i) record.additionalTags.push_back({"k" + std::to_string(i), c.defaults[i]});
    // Goes last in each record to show that a tag without a scene text still gets a slot. The
    // splitters stay in step with the tags, so one index fits both lists.
    record.additionalTags.push_back({"none", std::nullopt});
    record.SetupFormatSplitters();
    // Ends the test on a wrong size, because the loop below indexes the splitters.
    ASSERT_EQ(record.formatSplitters.size(), c.defaults.size() + 1);
    for (size_t i = 0; i < c.cut.size(); ++i) {
      EXPECT_EQ(record.formatSplitters[i], c.cut[i]);
      EXPECT_EQ(record.additionalTags[i].defaultText, c.cut[i]);
    }
    EXPECT_FALSE(record.formatSplitters.back()) << "a tag without a scene text has no splitter";
  }
}

TEST_F(LocalizedTextTest, CasePunctuationAndValues) {
  EnglishAndGerman({{"txtScore", "Score: {0}"}}, {{"txtScore", "Punkte: {0}"}});
  auto* upper = Make<LocalizedTMPro>("txtScore", "Score: {0}");
  upper->localization.forceUppercase = true;
  upper->localization.punctuation = "!";
  upper->SetFormatValues({"abc"});
  // Case, punctuation and values were set after the first localization, so the text has to be
  // localized again. "Punkte: {0}" becomes upper case around the value "abc", and the "!" follows
  // the value.
  upper->Localize();
  EXPECT_EQ(upper->text(), "PUNKTE: abc!") << "the table text changes case, the values keep theirs";
  auto* lower = Make<LocalizedText>("txtScore", "Score: {0}");
  lower->localization.forceLowercase = true;
  lower->SetFormatValues({"ÄB"});
  lower->Localize();
  EXPECT_EQ(lower->text(), "punkte: ÄB");
}

// A text of every kind follows every switch while it is enabled, and catches
// up when it is enabled again.
template <class Kind>
void FollowsTheLanguage(LocalizationManager* m, const std::shared_ptr<LocalizedLanguage>& english,
                        const std::shared_ptr<LocalizedLanguage>& german) {
  auto* shown = Make<Kind>("txtPlay", "PLAY");
  auto* hidden = Make<Kind>("txtPlay", "PLAY");
  EXPECT_EQ(shown->text(), "SPIELEN");
  // A disabled text misses the switch below and keeps its German text until it is enabled again.
  hidden->gameObject()->SetActive(false);
  m->SetLocalizedLanguage(english);
  EXPECT_EQ(shown->text(), "PLAY");
  EXPECT_EQ(hidden->text(), "SPIELEN");
  hidden->gameObject()->SetActive(true);
  EXPECT_EQ(hidden->text(), "PLAY");
  // Both texts change now, which shows that the one enabled again also follows later switches and
  // did not just catch up once.
  m->SetLocalizedLanguage(german);
  EXPECT_EQ(shown->text(), "SPIELEN");
  EXPECT_EQ(hidden->text(), "SPIELEN");
}

TEST_F(LocalizedTextTest, EveryKindFollowsTheLanguage) {
  LocalizationManager* m = EnglishAndGerman({{"txtPlay", "PLAY"}}, {{"txtPlay", "SPIELEN"}});
  // Each call expects German to be current at its start and leaves it current at its end, so the
  // three can share one manager.
  FollowsTheLanguage<LocalizedText>(m, english, german);
  FollowsTheLanguage<LocalizedTMPro>(m, english, german);
  FollowsTheLanguage<LocalizedTextMesh>(m, english, german);
}

TEST_F(LocalizedTextTest, TextsMadeBeforeTheManagerStartsFollowItsStart) {
  auto* text = Make<LocalizedTMPro>("txtPlay", "PLAY");
  EXPECT_EQ(text->text(), "PLAY");
  // The text is neither enabled again nor written to here; the manager's start alone has to reach
  // it.
  EnglishAndGerman({{"txtPlay", "PLAY"}}, {{"txtPlay", "SPIELEN"}});
  EXPECT_EQ(text->text(), "SPIELEN");
}

TEST_F(LocalizedTextTest, AMissingKeyIsLoggedAndTheTextStays) {
  EnglishAndGerman({{"txtPlay", "PLAY"}}, {{"txtPlay", "SPIELEN"}});
  // The object gets a name of its own because the log line ends with it, which tells which object
  // carries the missing key.
  auto* text = Make<LocalizedTMPro>("txtNope", "Scene text", "Caption");
  EXPECT_EQ(text->text(), "Scene text");
  EXPECT_TRUE(log.Contains("Localization - Key txtNope is null - Caption"));
}

TEST_F(LocalizedTextTest, ATextWithoutAKeyIsNotLocalized) {
  EnglishAndGerman({{"txtPlay", "PLAY"}}, {{"txtPlay", "SPIELEN"}});
  auto* text = Make<LocalizedTMPro>("", "PLAY");
  EXPECT_FALSE(text->localization.LocalizationEnabled);
  // With localization off for this text, a write is shown as it stands and not compared with the
  // scene text.
  text->setText("PLAY again");
  EXPECT_EQ(text->text(), "PLAY again");
}

TEST_F(LocalizedTextTest, WithoutLocalizationTheSceneTextShowsWithItsValues) {
  auto off = std::make_shared<LocalizationSettings>();
  off->useLocalization = false;
  // No language is given, so the scene text itself is the template, and the value "7" fills its
  // placeholder.
  ManagerWith(off)->Initialize();
  auto* text =
      MakeWith<LocalizedTMPro>("txtScore", "Score: {0}", [](LocalizedTMPro* t) { Localization::WithValue(t, "7"); });
  EXPECT_EQ(text->text(), "Score: 7");
}

TEST_F(LocalizedTextTest, AForeignTextStopsTranslationUntilATagsTextComesBack) {
  LocalizationManager* m = EnglishAndGerman({{"txtFull", "Full"}}, {{"txtFull", "Voll"}});
  auto* timer = Make<LocalizedTMPro>("txtFull", "Full");
  EXPECT_EQ(timer->text(), "Voll");
  // "29:59" is not the scene text of any tag, so the key gives way to "skipTranslation" and the
  // written text stays.
  timer->setText("29:59");
  EXPECT_EQ(timer->text(), "29:59");
  EXPECT_EQ(timer->localization.txtTag, "skipTranslation");
  m->SetLocalizedLanguage(english);
  EXPECT_EQ(timer->text(), "29:59") << "later switches leave it alone";
  // "Full" is the scene text of the original tag, so its key returns. English is current and shows
  // the same word; the switch to German below proves that translation works again.
  timer->setText("Full");
  EXPECT_EQ(timer->localization.txtTag, "txtFull");
  EXPECT_EQ(timer->text(), "Full");
  m->SetLocalizedLanguage(german);
  EXPECT_EQ(timer->text(), "Voll");
}

TEST_F(LocalizedTextTest, ExtraTagsTranslateTheTextsCodeWrites) {
  // The English table is empty on purpose of the check: written texts are matched with the scene
  // texts given to the tags, not with the entries of another language.
  EnglishAndGerman({}, {{"txtGKRookie", "Torwart: Neuling"}, {"txtGKPro", "Torwart: Profi"}});
  auto* title = Localization::AlsoShows(Make<LocalizedTMPro>("txtGKRookie", "Goalkeeper: Rookie"),
                                        {{"txtGKPro", "Goalkeeper: Pro"}});
  EXPECT_EQ(title->text(), "Torwart: Neuling");
  // Matches the scene text of the second tag, so the translation comes from "txtGKPro" and no
  // longer from the component's first key.
  title->setText("Goalkeeper: Pro");
  EXPECT_EQ(title->text(), "Torwart: Profi");
  title->setText("Goalkeeper: Rookie");
  EXPECT_EQ(title->text(), "Torwart: Neuling");
  // Written while hidden: read again when shown.
  title->gameObject()->SetActive(false);
  title->setText("Goalkeeper: Pro");
  title->gameObject()->SetActive(true);
  EXPECT_EQ(title->text(), "Torwart: Profi");
}

TEST_F(LocalizedTextTest, FormatOnEnableWithoutValuesReadsNoValues) {
  EnglishAndGerman({{"txtFull", "Full"}}, {{"txtFull", "Voll"}});
  auto* text = Make<LocalizedTMPro>("txtFull", "Full");
  text->localization.formatOnEnable = true;
  // The flag acts at enabling, so the text is turned off and on. "Full" has no placeholder, and
  // the "Voll" on show must not be taken for a value.
  text->gameObject()->SetActive(false);
  text->gameObject()->SetActive(true);
  EXPECT_TRUE(text->localization.formattedValues.empty());
  EXPECT_EQ(text->text(), "Voll");
}

TEST_F(LocalizedTextTest, ARandomKeyShowsOneOfItsTextsAtEachLocalization) {
  EnglishAndGerman({}, {{"txtTipA", "A"}, {"txtTipB", "B"}, {"txtTipC", "C"}, {"txtTip", "tip"}});
  // A fixed seed gives the same draws in each run. With even draws, 40 tries would miss one of the
  // three keys only about three times in ten million.
  engine::Random::InitState(7);
  auto* tip = Make<LocalizedTMPro>("txtTip", "tip");
  // Set after the first showing, so "tip" was shown once before the loop and must not turn up in
  // the set.
  tip->localization.randomTxtTags = {"txtTipA", "txtTipB", "txtTipC"};
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    tip->localization.LocalizeWithoutFormatting();
    seen.insert(tip->text());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));
  // The component's own key stands both first and last around the random ones; the list is not
  // freed of duplicates.
  EXPECT_EQ(tip->GetTags(), (std::vector<std::string>{"txtTip", "txtTipA", "txtTipB", "txtTipC", "txtTip"}));
}

TEST_F(LocalizedTextTest, ExtraTablesTakeEffectAsEachFormOfLocalizeSays) {
  auto lang = Language("German", "DE", {{"txtName", "allgemein"}});
  lang->QuestTextFile = TableFile({{"txtName", "Aufgabe"}});
  lang->DataTextFile = TableFile({{"txtName", "Daten"}});
  Started({lang});
  auto* text = Make<LocalizedTMPro>("txtName", "name");
  EXPECT_EQ(text->text(), "allgemein");
  text->Localize(std::vector<XMLDatabase>{XMLDatabase::Quests, XMLDatabase::General});
  EXPECT_EQ(text->text(), "allgemein") << "the list counts from the next localization";
  // Quests stands before General in the stored list, so "Aufgabe" wins over "allgemein".
  text->Localize();
  EXPECT_EQ(text->text(), "Aufgabe");
  // Empties the stored list, so that "Daten" can only come from the single table passed next.
  text->localization.additionalDBs.clear();
  text->Localize(XMLDatabase::Data);
  EXPECT_EQ(text->text(), "Daten") << "one table counts at once";
}

TEST_F(LocalizedTextTest, AVersionTextShowsTheKeysTextAndTheVersion) {
  engine::Application::Facts().version = "2.4";
  EnglishAndGerman({}, {{"txtVersion", "Version "}});
  auto* version = Make<LocalizedTMPro>("txtVersion", "Version ");
  version->localization.isVersionText = true;
  version->Localize();
  EXPECT_EQ(version->text(), "Version 2.4");
  // Unlike "29:59" on an ordinary text, a foreign write does not stop the localization of a
  // version text.
  version->setText("other");
  EXPECT_EQ(version->text(), "Version 2.4") << "a write brings the version text back";
}

TEST_F(LocalizedTextTest, AlwaysLocalizeOnSetTranslatesTheFirstWriteToo) {
  EnglishAndGerman({}, {{"txtFull", "Voll"}});
  auto off = Make<LocalizedTMPro>("txtFull", "Full");
  // Puts the text in the state of one that the localization has not written yet; in that state a
  // write is translated only with alwaysLocalizeOnSet.
  off->localization.lastText.clear();
  off->setText("Full");
  EXPECT_EQ(off->text(), "Full") << "nothing shown by the localization yet";
  off->localization.alwaysLocalizeOnSet = true;
  off->setText("Full");
  EXPECT_EQ(off->text(), "Voll");
}

struct FontCase {
  std::string code;
  bool devanagari;
};

TEST_F(LocalizedTextTest, HindiTextsTakeTheDevanagariFontsAndAreShaped) {
  auto hindi = Language("Hindi", "HI", {{"txtKi", "कि"}});
  hindi->fontAsset = engine::FontAsset::Named("NotoSansDevanagari");
  english = Language("English", "EN", {{"txtKi", "ki"}});
  engine::PlayerPrefs::SetString("currentLanguage", "HI");
  LocalizationManager* m = Started({english, hindi});
  // Without this font the comparisons with plain->font() below would prove nothing.
  ASSERT_TRUE(m->siddhanta);
  auto* plain = Make<LocalizedText>("txtKi", "ki");
  auto* rich = Make<LocalizedTMPro>("txtKi", "ki");
  EXPECT_EQ(plain->text(), Localization::HindiCorrector::Correct("कि"));
  // Guards the check above, which would also pass if Correct returned its input unchanged. In "कि"
  // the vowel sign is stored after the consonant but drawn before it.
  EXPECT_NE(plain->text(), "कि") << "shaped";
  EXPECT_EQ(plain->font(), m->siddhanta);
  EXPECT_EQ(rich->font(), hindi->fontAsset);
  m->SetLocalizedLanguage(english);
  EXPECT_EQ(plain->text(), "ki");
  // Each component goes back to the font it remembers as its own, not to one taken from the
  // language.
  EXPECT_EQ(plain->font(), plain->defaultFont);
  EXPECT_EQ(rich->font(), rich->defaultFontAsset);
  m->SetLocalizedLanguage(hindi);
  EXPECT_EQ(plain->font(), m->siddhanta) << "at every write";
}

TEST_F(LocalizedTextTest, BoldFollowsTheLanguagesBoldSetting) {
  auto noBold = Language("Thin", "TH", {{"txtPlay", "play"}});
  noBold->disableBoldText = true;
  english = Language("English", "EN", {{"txtPlay", "PLAY"}});
  LocalizationManager* m = Started({english, noBold});
  auto* rich = Make<LocalizedTMPro>("txtPlay", "PLAY");
  Localization::MakeBold(rich);
  auto* plain = Make<LocalizedText>("txtPlay", "PLAY");
  Localization::MakeBold(plain);
  auto* italic = Make<LocalizedTMPro>("txtPlay", "PLAY");
  italic->setFontStyle(engine::FontStyles::Italic);
  // The remembered style is set along with the shown one, because a switch goes by the remembered
  // style. Only bold is taken away, so the italic text keeps its look.
  italic->defaultFontStyle = engine::FontStyles::Italic;
  m->SetLocalizedLanguage(noBold);
  EXPECT_EQ(rich->fontStyle(), engine::FontStyles::Normal);
  EXPECT_EQ(plain->fontStyle(), engine::FontStyle::Normal);
  EXPECT_EQ(italic->fontStyle(), engine::FontStyles::Italic);
  // Bold comes back although the shown style was Normal in between, because the default style was
  // left untouched.
  m->SetLocalizedLanguage(english);
  EXPECT_EQ(rich->fontStyle(), engine::FontStyles::Bold);
  EXPECT_EQ(plain->fontStyle(), engine::FontStyle::Bold);
}

}  // namespace
}  // namespace localization_test

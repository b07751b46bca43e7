/*
 * Checks the panel on which the player picks a language. The fixture starts a manager with four
 * languages and builds a closed panel with a hidden button template; opening the panel and running
 * one frame makes LanguageSelection fill the list. A tap then goes through the button's click
 * event to the manager, which stores the new language and raises its change event, and the marks
 * on the buttons follow.
 */
#include <gtest/gtest.h>

#include "LocalizationFixture.h"
#include "engine/text/FontAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuild.h"
#include "localization/HindiCorrector.h"
#include "localization/LanguageButton.h"
#include "localization/LanguageSelection.h"

namespace localization_test {
namespace {

using Localization::LanguageButton;
using Localization::LanguageSelection;

class LanguagePickerTest : public LocalizationTest {
 protected:
  LanguagePickerTest() {
    auto hindi = Language("Hindi", "HI");
    hindi->langaugeDisplayName = "हिन्दी";
    hindi->fontAsset = engine::FontAsset::Named("NotoSansDevanagari");
    // English is current, being the default at index 0. Latin is disabled, so the tests expect
    // three buttons from four languages.
    manager = Started({Language("English", "EN"), Language("German", "DE"), Language("Latin", "LA", {}, false),
                       hindi});
    panel = engine::RectTransform::Create("LanguagePanel")->gameObject();
    // Closed before the picker is added, so that the picker first runs when a test opens the
    // panel.
    panel->SetActive(false);
    auto* list = engine::RectTransform::Create("List", panel->transform());
    auto* button = engine::RectTransform::Create("Template", list);
    engine::uibuild::MakeButton(button, {0, 0.5f, 0, 1}, {});
    auto* view = button->gameObject()->AddComponent<LanguageButton>();
    view->txtLangaugeName =
        engine::uibuild::Label<engine::RichText>(engine::RectTransform::Create("Name", button), "", 20, {1, 1, 1, 1});
    view->imgSelected = engine::uibuild::Fill(engine::RectTransform::Create("Mark", button), {1, 1, 0, 1});
    // The template lies in the same list as the built buttons. Being inactive keeps it out of
    // Buttons(), which takes active children only.
    button->gameObject()->SetActive(false);
    picker = panel->AddComponent<LanguageSelection>();
    picker->languageButtonTemplate = button->gameObject();
    picker->languageListContent = list->gameObject();
  }

  // The buttons built, in list order.
  std::vector<LanguageButton*> Buttons() const {
    std::vector<LanguageButton*> out;
    for (engine::Transform* child : picker->languageListContent->transform()->children())
      if (child->gameObject()->activeSelf()) out.push_back(child->gameObject()->GetComponent<LanguageButton>());
    return out;
  }
  std::vector<bool> Marks() const {
    std::vector<bool> marks;
    for (LanguageButton* b : Buttons()) marks.push_back(b->imgSelected->gameObject()->activeSelf());
    return marks;
  }
  // Raises the click event directly, with no pointer input, so it tests what the button is wired
  // to and not whether it can be hit.
  void Tap(LanguageButton* b) { b->GetComponent<engine::Button>()->onClick.Invoke(); }

  LocalizationManager* manager = nullptr;
  engine::GameObject* panel = nullptr;
  LanguageSelection* picker = nullptr;
};

TEST_F(LanguagePickerTest, OneButtonPerListedLanguageOnTheFirstFrameTheCurrentOneMarked) {
  panel->SetActive(true);
  // Opening alone builds nothing; the tests need one frame before they read the buttons.
  EXPECT_TRUE(Buttons().empty()) << "built on the panel's first frame";
  Frames(1);
  auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0]->gameObject()->name(), "English");
  EXPECT_EQ(buttons[1]->txtLangaugeName->text(), "German");
  EXPECT_EQ(buttons[2]->gameObject()->name(), "Hindi");
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));
  // Closed and opened again: the same buttons.
  picker->OnCloseButtonPressed();
  EXPECT_FALSE(panel->activeSelf());
  panel->SetActive(true);
  Frames(1);
  // Filling the list a second time would give six.
  EXPECT_EQ(Buttons().size(), 3u);
}

TEST_F(LanguagePickerTest, TappingMovesTheMarkOnEveryButtonAndTheMarkedOneDoesNothing) {
  panel->SetActive(true);
  Frames(1);
  // Recording begins after the manager has started, so its start event is not in the list.
  Record();
  auto buttons = Buttons();
  Tap(buttons[0]);
  EXPECT_TRUE(events.empty()) << "the current language's button";
  Tap(buttons[1]);
  EXPECT_EQ(events, (std::vector<std::string>{"changed:DE"}));
  EXPECT_EQ(manager->CurrentLanguage()->languageCode, "DE");
  EXPECT_EQ(engine::PlayerPrefs::GetString("currentLanguage"), "DE");
  // The button pointers were taken before the tap and are read again below, so the picker has to
  // update its buttons in place and not rebuild them.
  EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(buttons[1]->isActiveLangauge);
  EXPECT_FALSE(buttons[0]->isActiveLangauge);
}

TEST_F(LanguagePickerTest, TheHindiButtonIsShapedAndInItsFontWhateverTheLanguage) {
  panel->SetActive(true);
  Frames(1);
  LanguageButton* hindi = Buttons()[2];
  EXPECT_EQ(hindi->txtLangaugeName->text(), Localization::HindiCorrector::Correct("हिन्दी"));
  // Guards the check above: if Correct returned its input unchanged, that one would pass without
  // any shaping.
  EXPECT_NE(hindi->txtLangaugeName->text(), "हिन्दी");
  EXPECT_EQ(hindi->txtLangaugeName->font(), engine::FontAsset::Named("NotoSansDevanagari"));
  EXPECT_EQ(Buttons()[0]->txtLangaugeName->font(), engine::FontAsset::Default());
}

TEST_F(LanguagePickerTest, NothingIsBuiltWithoutACurrentLanguage) {
  // The fixture's manager has to go first, so that ManagerWith gets a fresh one from Instance().
  // The manager member must not be used after this.
  engine::Object::DestroyImmediate(manager->gameObject());
  auto off = std::make_shared<LocalizationSettings>();
  off->useLocalization = false;
  ManagerWith(off)->Initialize();
  panel->SetActive(true);
  Frames(1);
  EXPECT_TRUE(Buttons().empty());
}

}  // namespace
}  // namespace localization_test

/*
 * Runs the whole program from start-up and checks that the text on screen follows the chosen
 * language. A language is picked through the menu's own panels or set on the LocalizationManager
 * directly, and EveryTextFollows then compares the shown texts with that language's string table.
 * Both tests wait for MainMenu and an active LocalizationManager before they touch anything, since
 * the taps find their targets by path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/RectTransform.h"
#include "frontend/FrontEnd.h"
#include "game/leaderboard/LeaderboardPrefabController.h"
#include "game/menu/Mainmenu.h"
#include "game/shooting/GoalDetermine.h"
#include "game/ui/UIController.h"
#include "localization/HindiCorrector.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedTMPro.h"
#include "localization/LocalizedText.h"
#include "localization/StringTable.h"
#include "platform/NativeDialogPlatform.h"
#include "ProgramFixture.h"

namespace {

using Localization::LocalizationManager;

// The whole program from its splash: the menu's language picker switches
// the menu, the dialogs and the game's screens, drawn offscreen. With
// DOREDAZI_TEST_SHOTS naming a folder the frames are written there.
class LanguageAppTest : public program_test::ProgramTest {
 protected:
  // Does nothing outside offscreen mode, so the text checks still run where no frame can be drawn.
  // Without the environment variable the frame is rendered but no file is written.
  void Shot(const std::string& name) {
    if (!draws) return;
    frontEnd.Render();
    if (const char* shots = std::getenv("DOREDAZI_TEST_SHOTS")) {
      std::string error;
      EXPECT_TRUE(frontEnd.Screenshot(std::string(shots) + "/" + name + ".png", error)) << error;
    }
  }

  // Every localized text shown has its key's text in the language of
  // `code` (the texts that carry values or were written by code aside).
  void EveryTextFollows(const std::string& code) {
    // The expected texts are parsed afresh from the language's own string file and not asked of
    // the manager, so a manager stuck on the old language can't agree with itself.
    auto file = engine::Resources::Load<engine::TextAsset>("Localization/strings-" + code);
    ASSERT_TRUE(file);
    auto table = Localization::StringTable::Parse(file->text);
    size_t checked = 0;
    // Generic, as the two component types offer the same members. A failed ASSERT in here leaves
    // only this lambda, so the remaining texts are still checked.
    auto check = [&](auto* text) {
      const auto& l = text->localization;
      if (!text->isActiveAndEnabled() || !l.LocalizationEnabled || !l.formattedValues.empty() ||
          l.txtTag == Localization::LocalizationBase::SKIP_TRANSLATION)
        return;
      auto expected = table.Lookup(l.txtTag);
      ASSERT_TRUE(expected) << l.txtTag;
      // The table holds Hindi as plain text while the component shows it after HindiCorrector, so
      // the expected side needs the same step.
      if (code == "HI") expected = Localization::HindiCorrector::Correct(*expected);
      EXPECT_EQ(text->text(), *expected) << text->gameObject()->name() << " " << l.txtTag;
      ++checked;
    };
    for (auto* t : engine::FindObjectsOfType<Localization::LocalizedTMPro>()) check(t);
    for (auto* t : engine::FindObjectsOfType<Localization::LocalizedText>()) check(t);
    // Without a floor the check would pass when every text was skipped or none was found; at least
    // six must have been compared.
    EXPECT_GT(checked, 5u);
  }

  // Goes from the menu through the settings to the picker and closes the picker again. An ASSERT
  // that fails here returns from this helper alone, so the calling test goes on.
  void PickLanguage(const std::string& name) {
    Tap("Canvas/Settings");
    Tap("Canvas/SettingsPanel/Panel/Language");
    ASSERT_TRUE(engine::GameObject::Find("Canvas/LanguagePanel"));
    Frames(1);  // the picker builds its buttons on its first frame
    Shot("picker-before-" + name);
    Tap("Canvas/LanguagePanel/Panel/Languages/" + name);
    Tap("Canvas/LanguagePanel/Panel/Close");
  }

  frontend::FrontEnd frontEnd{frontend::FrontEndOptions{.window = false}};
  // Must stay below frontEnd, whose mode it reads: members are initialised in order of
  // declaration.
  bool draws = frontEnd.mode() == frontend::FrontEndMode::Offscreen;
};

TEST_F(LanguageAppTest, ThePickerSwitchesTheMenuTheDialogsAndTheGameScreens) {
  Boot();
  ASSERT_TRUE(Until([&] { return Scene() == "MainMenu"; }));
  ASSERT_TRUE(Until([] { return LocalizationManager::IsActive(); }));
  // The literal wording catches what EveryTextFollows can't: a wrong text in the string file would
  // match itself there.
  struct Pass {
    const char* language;
    const char* code;
    const char* play;        // the menu's Play button
    const char* dialog;      // the privacy dialog's title
    const char* goals;       // the HUD's goals caption
    const char* gameOver;
  } passes[] = {
      {"German", "DE", "SPIELEN", "Datenschutzerklärung", "TORE", "SPIEL VORBEI"},
      {"Hindi", "HI", "खेलें", "गोपनीयता नीति", "गोल", "खेल ख़त्म"},
      {"English", "EN", "PLAY", "Privacy Policy", "GOALS", "GAME OVER"},
  };
  // A missing object yields a marker with its path, so the comparison fails readably and no null
  // is dereferenced.
  auto shown = [](const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    auto* text = go ? go->GetComponent<engine::TextGraphic>() : nullptr;
    return text ? text->text() : std::string("<none at " + path + ">");
  };
  auto correct = [](const std::string& code, const std::string& text) {
    return code == "HI" ? Localization::HindiCorrector::Correct(text) : text;
  };
  // The passes share one running program, so each has to end back on MainMenu, through ChangeTeam,
  // for the next one's taps to find their targets.
  for (const Pass& p : passes) {
    SCOPED_TRACE(p.language);
    PickLanguage(p.language);
    EXPECT_EQ(LocalizationManager::Instance()->CurrentLanguage()->languageCode, p.code);
    EXPECT_EQ(engine::PlayerPrefs::GetString("currentLanguage"), p.code);
    EveryTextFollows(p.code);
    EXPECT_EQ(shown("Canvas/Play/Text"), correct(p.code, p.play));
    Shot(std::string("menu-") + p.code);

    Tap("Canvas/Settings");
    Tap("Canvas/SettingsPanel/Panel/Privacy");
    const platform::OpenDialogInfo* dialog = platform::NativeDialogPlatform::Top();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, p.dialog) << "the dialog's own texts, unshaped: the system shapes them";
    Shot(std::string("dialog-") + p.code);
    platform::NativeDialogPlatform::Cancel(dialog->id);
    Frames(1);

    // The name popup and the country board, made on demand, come up in it too.
    Tap("Canvas/Player/EditName");
    ASSERT_TRUE(engine::GameObject::Find("Canvas/NameChangePopup"));
    EveryTextFollows(p.code);
    Shot(std::string("name-") + p.code);
    Tap("Canvas/NameChangePopup/Panel/Close");
    Frames(1);
    Tap("Canvas/Leaderboard");
    auto* board = engine::FindObjectOfType<LeaderboardPrefabController>();
    ASSERT_TRUE(board);
    EveryTextFollows(p.code);
    Shot(std::string("board-") + p.code);
    Tap(board->transform()->Find("Leaderboard Panel/Close Button")->gameObject());
    Frames(1);
    EXPECT_FALSE(engine::FindObjectOfType<LeaderboardPrefabController>());

    Tap("Canvas/Play");
    ASSERT_TRUE(Until([&] { return Scene() == "Main"; }));
    Frames(30);
    EveryTextFollows(p.code);
    EXPECT_EQ(shown("CanvasGameplay/Scoreboard/Goals Caption"), correct(p.code, p.goals));
    Shot(std::string("hud-") + p.code);
    // A finished shot without a goal is reported directly, so no kick has to be played. The first
    // miss brings the continue screen; five seconds pass with no answer, and after the second miss
    // the run is over.
    GoalDetermine::EventFinishShoot(false, Area::None);
    Seconds(0.5f);
    ASSERT_TRUE(UIController::Instance->IsContinueScreenShown());
    EveryTextFollows(p.code);
    Shot(std::string("continue-") + p.code);
    Seconds(5);
    GoalDetermine::EventFinishShoot(false, Area::None);
    Seconds(5);
    ASSERT_TRUE(UIController::Instance->IsGameOverShown());
    EveryTextFollows(p.code);
    EXPECT_EQ(shown("CanvasGameOver/Game Over Panel/Title"), correct(p.code, p.gameOver));
    Shot(std::string("gameover-") + p.code);
    UIController::Instance->ChangeTeam();
    ASSERT_TRUE(Until([&] { return Scene() == "MainMenu"; }));
    Frames(2);
  }
}

// Switching while the game's screens are up changes them at once.
TEST_F(LanguageAppTest, TheGameScreensFollowASwitchAtOnce) {
  Boot();
  ASSERT_TRUE(Until([&] { return Scene() == "MainMenu"; }));
  ASSERT_TRUE(Until([] { return LocalizationManager::IsActive(); }));
  Tap("Canvas/Play");
  ASSERT_TRUE(Until([&] { return Scene() == "Main"; }));
  Frames(30);
  // The count is raised by hand before GoalScored, as no kick is played here.
  GoalDetermine::Instance->goals += 1;
  UIController::Instance->GoalScored();
  Frames(2);
  LocalizationManager* manager = LocalizationManager::Instance();
  for (const auto& language : manager->allLocalizedLanaguages) {
    SCOPED_TRACE(language->languageCode);
    // No frame passes between the switch and the check, so a text that only caught up on a later
    // update would fail.
    manager->SetLocalizedLanguage(language);
    EveryTextFollows(language->languageCode);
  }
  // The goal screen's caption, written while it was hidden, keeps the score.
  UIController::Instance->canvasGoalScreen->SetActive(true);
  // The loop leaves the list's last language in force, so this expected Hindi caption relies on
  // Hindi coming last there.
  EXPECT_EQ(UIController::Instance->LevelCompleteText(), Localization::HindiCorrector::Correct("लेवल 1"));
}

}  // namespace

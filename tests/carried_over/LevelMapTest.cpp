/*
 * Drives the level map through its scene: the world list, the windows, the settings and the
 * confirm window, mostly by calling handlers directly and running frames. The fixture loads the
 * scene and looks up the main components once for each test. A separate test puts the click
 * handler list of DemoButton under several threads, and the last one walks through the registered
 * scenes and returns to the hub from each of the others.
 */
#include <gtest/gtest.h>

#include <thread>

#include "carried_over/levelmap/DemoButton.h"
#include "carried_over/levelmap/SettingsWindow.h"
#include "carried_over/levelmap/UIConfirmWindow.h"
#include "carried_over/levelmap/WorldButton.h"
#include "carried_over/levelmap/WorldScrollView.h"
#include "carried_over/levelmap/WorldWindow.h"
#include "carried_over/scenes/CarriedOverScenes.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "testkit/EngineFixture.h"

namespace {

using namespace Assets::Plugins::SmartLevelsMap::Scripts;
namespace scenes = carried_over::scenes;

// The pointers below belong to the loaded scene and stay null when a lookup fails. The first test
// asserts all four; the others use them directly.
class LevelMapTest : public testkit::EngineTest {
 protected:
  LevelMapTest() {
    scenes::RegisterCarriedOverScenes();
    engine::SceneManager::LoadScene(scenes::kLevelMap);
    Frames(2);
    list = engine::FindObjectOfType<WorldScrollView>();
    window = engine::FindObjectOfType<WorldWindow>();
    // The argument true includes inactive objects, which the settings and confirm windows may be
    // until they are shown.
    settings = engine::FindObjectOfType<SettingsWindow>(true);
    confirm = engine::FindObjectOfType<UIConfirmWindow>(true);
  }

  WorldScrollView* list = nullptr;
  WorldWindow* window = nullptr;
  SettingsWindow* settings = nullptr;
  UIConfirmWindow* confirm = nullptr;
};

TEST_F(LevelMapTest, EveryWorldIsAShownCopyOfTheTemplateAndGrowsTheList) {
  ASSERT_TRUE(list && window && settings && confirm);
  EXPECT_EQ(list->totalButtons, 6);
  ASSERT_EQ(list->buttons.size(), 6u);
  EXPECT_FALSE(list->Button_Template->activeSelf());
  // The content grows by 190 for each button, so six worlds need 1140 and the seventh added below
  // makes it 1330. Without this the list could not scroll to its end.
  EXPECT_EQ(list->ScrollView->sizeDelta().y, 6 * 190);
  struct Case {
    const char* name;
    const char* levels;
    bool icon;
  } cases[] = {{"Brazil", "Levels 1-20", true},   {"Japan", "Levels 21-40", true},
               {"Morocco", "Levels 41-60", true}, {"Mexico", "Levels 61-80", true},
               {"Denmark", "Levels 81-100", true}, {"Mystery", "Levels 101-121", false}};
  for (size_t i = 0; i < 6; ++i) {
    // Buttons are made in list order, and both the object name and WorldNumber count from 1, hence
    // i + 1.
    engine::GameObject* go = list->buttons[i].get();
    ASSERT_TRUE(go);
    auto* button = go->GetComponent<WorldButton>();
    EXPECT_EQ(go->name(), std::to_string(i + 1));
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform()->parent(), list->Button_Template->transform()->parent());
    EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(go->transform()->localPosition().z, 0);
    EXPECT_EQ(button->Name, cases[i].name);
    EXPECT_EQ(button->WorldNumber, static_cast<int32_t>(i + 1));
    EXPECT_EQ(button->ButtonText->text(), cases[i].name);
    EXPECT_EQ(button->InfoText->text(), cases[i].levels);
    EXPECT_EQ(button->WorldIcon->sprite() != nullptr, cases[i].icon) << cases[i].name;
    // Picture and shadow exclude each other: the shadow stands in only where a world has no icon,
    // as with Mystery.
    EXPECT_EQ(button->WorldIconShadow->activeSelf(), !cases[i].icon) << cases[i].name;
  }
  // A picture that is not shipped keeps the shadow, with a warning.
  list->AddButton("Atlantis", "Levels 200-220", 7, std::string("Country/Atlantis"));
  auto* lost = list->buttons.back()->GetComponent<WorldButton>();
  EXPECT_TRUE(lost->WorldIconShadow->activeSelf());
  EXPECT_TRUE(log.Contains("[LevelMap] No world icon Country/Atlantis"));
  EXPECT_EQ(list->ScrollView->sizeDelta().y, 7 * 190);
}

TEST_F(LevelMapTest, TheWindowsShowAndHideAsTheirCallsSay) {
  window->Hide();
  EXPECT_FALSE(window->MenuGameObject->activeSelf());
  // Hidden by hand so that the check after Show proves the call turns the button on again; the
  // same is done before WorldMenu.
  window->ButtonResume->gameObject()->SetActive(false);
  window->Show();
  EXPECT_TRUE(window->MenuGameObject->activeSelf());
  EXPECT_TRUE(window->ButtonResume->gameObject()->activeSelf());
  window->ButtonResume->gameObject()->SetActive(false);
  window->WorldMenu();
  EXPECT_TRUE(window->ButtonResume->gameObject()->activeSelf());

  settings->Show();
  EXPECT_TRUE(settings->gameObject()->activeSelf());
  window->ShowSettings();
  window->HideSettings();
  EXPECT_FALSE(settings->gameObject()->activeSelf());
  EXPECT_EQ(settings->PrivacyPolicy.get(), engine::RectTransform::Of(settings->ButtonPrivacy->gameObject()));
}

TEST_F(LevelMapTest, OnlyThePrivacyButtonOfTheSettingsDoesSomething) {
  settings->Show();
  Frames(1);
  auto& opened = engine::Application::Facts().openedUrls;
  // Starts from an empty list, so that the count of one after the privacy click belongs to that
  // click alone.
  opened.clear();
  for (auto* button : {settings->ButtonResume.get(), settings->ButtonClose.get(), settings->ButtonNewGame.get(),
                       settings->ButtonShareApp.get()})
    button->onClick();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(settings->gameObject()->activeSelf());
  settings->ButtonPrivacy->onClick();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://kelvara-games.example/tiles/privacy");
  EXPECT_EQ(opened[0], SettingsWindow::PrivacyPolicyUrl());
}

TEST_F(LevelMapTest, TheBackKeyResetsTheReturnTimeoutOnlyAfterAPause) {
  settings->Show();
  Frames(1);
  // The counter starts far above the 0.2 s pause, so the first key press is accepted without
  // waiting.
  EXPECT_GT(settings->returnTimeout, 1000);
  engine::Input::Push({engine::InputEvent::Kind::KeyDown, 0, {}, engine::KeyCode::Escape});
  Frames(1);
  EXPECT_LT(settings->returnTimeout, 0.1f);  // held: reset, then counting again
  Frames(6);  // still held, but not 0.2 s since
  EXPECT_GT(settings->returnTimeout, 0.05f);
  // The key is still down, so the counter starts over once 0.2 s have passed. Without that
  // repeated reset it would have kept growing through all these frames.
  Frames(12);
  EXPECT_LT(settings->returnTimeout, 0.2f);
  // With the key released nothing resets the counter any more, and it climbs past the 0.2 it could
  // not reach before.
  engine::Input::Push({engine::InputEvent::Kind::KeyUp, 0, {}, engine::KeyCode::Escape});
  Frames(30);
  EXPECT_GT(settings->returnTimeout, 0.4f);
  EXPECT_TRUE(settings->gameObject()->activeSelf());  // nothing else follows from it
}

TEST_F(LevelMapTest, EitherAnswerClosesTheConfirmWindowWhichListensOnlyWhileEnabled) {
  // Opening the window adds one handler to the answer and closing it removes that handler, so the
  // count goes 0, 1, 0. If closing left the handler behind, every reopening would add another and
  // one click would be answered several times.
  for (DemoButton* answer : {confirm->YesButton.get(), confirm->NoButton.get()}) {
    EXPECT_EQ(answer->ClickHandlerCount(), 0u);
    confirm->SetActive(true);
    EXPECT_EQ(answer->ClickHandlerCount(), 1u);
    answer->RaiseClick();
    EXPECT_FALSE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(answer->ClickHandlerCount(), 0u);
  }
  EXPECT_EQ(confirm->SelectedLevelNumber, 12);
}

TEST(DemoButtonTest, HandlersAreAddedAndRemovedSafelyFromManyThreads) {
  DemoButton button;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&button] {
      // Each thread removes exactly the handler it has just added, by its token, so 2000 pairs in
      // all must leave the list empty. A lost update or a token given out twice would show in the
      // count.
      for (int i = 0; i < 500; ++i) button.RemoveClick(button.AddClick([](DemoButton*, const EventArgs&) {}));
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(button.ClickHandlerCount(), 0u);
  int calls = 0;
  DemoButton* sender = nullptr;
  auto token = button.AddClick([&](DemoButton* from, const EventArgs&) {
    ++calls;
    sender = from;
  });
  // A handler that removes another during the raise: the raise calls those present when it began.
  button.AddClick([&](DemoButton* from, const EventArgs&) { from->RemoveClick(token); });
  button.RaiseClick();
  // The first raise still reaches the counting handler, which is then removed. This one reaches
  // only the remover, so calls stays at 1, and removing the same token again must do no harm.
  button.RaiseClick();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sender, &button);
}

class CarriedOverScenesTest : public testkit::EngineTest {};

TEST_F(CarriedOverScenesTest, EveryTestSceneBuildsAndRunsFromTheHub) {
  scenes::RegisterCarriedOverScenes();
  for (const char* scene : {scenes::kHub, scenes::kLevelMap, scenes::kConsentDialog, scenes::kCassettes,
                            scenes::kTileBoards, scenes::kOnlineStubs}) {
    engine::SceneManager::LoadScene(scene);
    Frames(30);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), scene);
    // The log is not cleared between scenes, so an error in one scene also fails the checks of
    // those after it; the first name reported is the one to look at.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << scene;
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u) << scene;
    // The hub is the place the others return to, so no Back button is expected there.
    if (std::string(scene) != scenes::kHub) {
      engine::GameObject* back = engine::GameObject::Find("Back");
      ASSERT_TRUE(back) << scene;
      back->GetComponent<engine::Button>()->onClick();
      // Checked without running a frame, so the scene change has to be complete when the click
      // handler returns.
      EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), scenes::kHub) << scene;
    }
  }
}

}  // namespace

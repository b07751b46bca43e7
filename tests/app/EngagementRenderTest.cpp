// The engagement scene as `doredazi --scene Engagement` runs it, after the
// start-up, drawn offscreen: the rating panel, the native rate pop-up, the
// daily challenge, the calendar with its panels and the toasts.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "app/StartupScenes.h"
#include "core/FirebaseInitializer.h"
#include "core/FrameworkHooks.h"
#include "core/VxGameManager.h"
#include "engagement/AppEngagement.h"
#include "engagement/EngagementScene.h"
#include "engagement/achievements/AchievementManager.h"
#include "engagement/daily/DailyChallengeController.h"
#include "engagement/daily/GameSettings.h"
#include "engagement/daily/calendar/CalendarIOManager.h"
#include "engagement/daily/calendar/CalendarScreen.h"
#include "engagement/rate/RateGame.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "frontend/FrontEnd.h"
#include "platform/NativeDialogPlatform.h"
#include "platform/RemoteConfigService.h"
#include "platform/ServicePump.h"
#include "testkit/EngineFixture.h"

namespace {

using engine::DateTime;
using Standardmodules::VxDailyChallenge::DailyChallengeController;
using Standardmodules::VxDailyChallenge::GameSettings;
using Standardmodules::VxDailyChallenge::Calendar::CalendarIOManager;
using Standardmodules::VxDailyChallenge::Calendar::CalendarScreen;

// Each test starts from the engagement scene, reached through the installed start-up. Much of the
// state involved is static and outlives a test, so it is reset before the scene loads and again
// when the test ends.
class EngagementRenderTest : public testkit::EngineTest {
 protected:
  void SetUp() override {
    frontEnd = std::make_unique<frontend::FrontEnd>(frontend::FrontEndOptions{.window = false});
    // GTEST_SKIP returns from SetUp at once, so none of the resets below run, yet TearDown still
    // does and has to cope with a scene that was never loaded.
    if (frontEnd->mode() != frontend::FrontEndMode::Offscreen) GTEST_SKIP() << frontEnd->whyNotWindow();
    engine::Application::Facts().isDebugBuild = true;
    StandardModule::VxGameManager::ResetStaticState();
    StandardModule::FirebaseInitializer::Reset();
    platform::ServicePump::Clear();
    platform::NativeDialogPlatform::Reset();
    AppEngagement::Reset();
    DailyChallengeController::ResetInstance();
    GameSettings::Reload();
    clock->SetLocalOffsetTicks(0);
    // With the local offset at zero the player's date is 18 September 2024 too. The dates that the
    // calendar test expects rest on this day.
    clock->SetUtcTicks(DateTime(2024, 9, 18, 12, 0, 0).ticks);
    app::InstallStartup({.nextLevelName = EngagementShowcase::kSceneName});
    platform::RemoteConfigService::ResetDefaultInstance();
    app::RegisterScenes();
    engine::SceneManager::LoadScene(0);
    // Advances one frame at a time and stops once the scene is active, so a quick start-up doesn't
    // cost 1200 frames. If the limit runs out, the assertion below fails and the test body is not
    // run.
    for (int i = 0; i < 1200 && engine::SceneManager::GetActiveScene().name() != EngagementShowcase::kSceneName; ++i)
      Frames(1);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), EngagementShowcase::kSceneName);
    Frames(2);
  }
  void TearDown() override {
    frontEnd.reset();
    engine::TaskPool::Drain();
    StandardModule::Hooks() = {};
    platform::NativeDialogPlatform::Reset();
    AppEngagement::Reset();
    DailyChallengeController::ResetInstance();
    GameSettings::Reload();
  }

  // The frame as drawn; written out as well when DOREDAZI_TEST_SHOTS names a folder.
  std::vector<uint8_t> Render(const std::string& name) {
    frontEnd->Render();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. A failed read is recorded and the test goes on.
    EXPECT_TRUE(frontEnd->ReadFrame(rgba, w, h));
    if (const char* shots = std::getenv("DOREDAZI_TEST_SHOTS")) {
      std::string error;
      EXPECT_TRUE(frontEnd->Screenshot(std::string(shots) + "/" + name + ".png", error)) << error;
    }
    return rgba;
  }
  // Compares the whole text of a label, so a text of two lines must be given with its line break,
  // and "3/30" is not found inside a longer label. Labels that are inactive or disabled don't
  // count.
  bool Shows(const std::string& text) const {
    for (auto* t : engine::FindObjectsOfType<engine::TextGraphic>())
      if (t->isActiveAndEnabled() && t->text() == text) return true;
    return false;
  }
  // A touch down and up on the middle of the object, as a player taps it.
  void Tap(engine::GameObject* target) {
    // A missing object is a fatal failure, but it only leaves Tap; the calling test continues with
    // its next line.
    ASSERT_TRUE(target);
    engine::Rect r = engine::RectTransform::Of(target)->worldRect();
    engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, at});
    // The frame between the two events lets the press be handled before the release arrives.
    Frames(1);
    engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, at});
    Frames(1);
  }
  void Tap(const std::string& path) { Tap(engine::GameObject::Find(path)); }
  // Counts pixels, not bytes: each step covers four bytes, and a change in red, green or blue adds
  // one, with alpha ignored. The loop ends with the shorter image, so an empty frame gives 0 and
  // fails the "greater than" checks.
  static size_t Differ(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t changed = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
      changed += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return changed;
  }

  std::unique_ptr<frontend::FrontEnd> frontEnd;
};

TEST_F(EngagementRenderTest, TheRatingPanelAndTheNativeRatePopUp) {
  std::vector<uint8_t> scene = Render("engagement");
  for (const char* text : {"ENGAGEMENT", "RATING PANEL", "CALENDAR", "TOAST"}) EXPECT_TRUE(Shows(text)) << text;

  Tap("Canvas/Background/RatingPanel");
  Frames(1);
  ASSERT_TRUE(engine::GameObject::Find("PanelAppRating"));
  EXPECT_TRUE(Shows("Enjoying Doredazi?"));
  std::vector<uint8_t> panel = Render("rating-panel");
  // The size is in bytes, so dividing by 4 gives pixels and by 3 a third of them. A 540 x 960
  // frame has 2,073,600 bytes and 518,400 pixels, so more than 172,800 must change.
  EXPECT_GT(Differ(scene, panel), scene.size() / 4 / 3) << "the panel covers the scene";

  RateGame* rating = engine::GameObject::Find("PanelAppRating")->GetComponent<RateGame>();
  // The index starts at 0, so this is the third star: a middling rating leads to the feedback
  // question, while the fifth star, index 4 below, leads to the store's sheet.
  Tap(rating->starButton[2]->gameObject());
  EXPECT_TRUE(Shows("How can we make it better?"));
  Render("rating-feedback");
  rating->CloseWindow(false);

  Tap("Canvas/Background/NativeRate");
  const platform::OpenDialogInfo* dialog = platform::NativeDialogPlatform::Top();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->title, "Like this game?");
  std::vector<uint8_t> native = Render("native-rate");
  EXPECT_GT(Differ(scene, native), 1000u) << "the native pop-up is drawn as a modal";
  platform::NativeDialogPlatform::Press(dialog->id, 1);

  // Five stars hand over to the store's review: its sheet comes up over the scene.
  Tap("Canvas/Background/RatingPanel");
  Frames(1);
  // The panel is looked up again, since the earlier pointer belongs to the one that was closed
  // above.
  Tap(engine::GameObject::Find("PanelAppRating")->GetComponent<RateGame>()->starButton[4]->gameObject());
  Frames(4);
  const platform::OpenDialogInfo* sheet = platform::NativeDialogPlatform::Top();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->buttons, (std::vector<std::string>{"Submit", "Not now"}));
  EXPECT_GT(Differ(scene, Render("store-review")), 1000u) << "the store's sheet is drawn";
  platform::NativeDialogPlatform::Press(sheet->id, 1);
}

TEST_F(EngagementRenderTest, TheDailyChallengeItsCalendarAndItsPanels) {
  // Won days of August and September, and this month's won 10th.
  CalendarIOManager io;
  // The braces zero every day, so only the days set below count as won. Day d is stored at index d
  // - 1, which puts the 10th at index 9.
  CalendarIOManager::Ranking august{}, september{};
  for (int d : {2, 3, 5, 8, 13, 21, 22}) august[d - 1] = 1;
  for (int d : {1, 4, 10}) september[d - 1] = 1;
  // Both months are saved before the calendar is opened. The seven days of August and three of
  // September are what "7/31" and "3/30" count further down.
  io.SaveMonthRanking(8, 2024, august);
  io.SaveMonthRanking(9, 2024, september);

  Tap("Canvas/Background/DailyChallenge");
  EXPECT_TRUE(Shows("Challenge of 18 September 2024\nA new challenge: score three goals."));
  Tap("Canvas/Background/ScoreGoal");
  Tap("Canvas/Background/ChallengePanel/SaveProgress");
  EXPECT_TRUE(Shows("Challenge of 18 September 2024\nSaved: {\"goals\":1}"));
  Render("daily-challenge");

  Tap("Canvas/Background/ChallengePanel/Calendar");
  Frames(2);
  EXPECT_TRUE(Shows("September 2024"));
  EXPECT_TRUE(Shows("3/30"));
  EXPECT_TRUE(Shows("18 September 2024")) << "today, not won, is selected";
  std::vector<uint8_t> calendar = Render("calendar");

  CalendarScreen* screen = engine::FindObjectOfType<CalendarScreen>();
  ASSERT_TRUE(screen);
  // Day d sits at cellBaseShift + d - 1, as the shift makes room for the cells before the 1st.
  // From here on the screen's handlers are called directly, and the texts are checked without
  // running a frame in between.
  screen->OnCellClicked(screen->cellBaseShift + 9);  // the 10th, won
  EXPECT_TRUE(Shows("10 September 2024"));
  EXPECT_TRUE(Shows("CHECK"));
  EXPECT_FALSE(Shows("PLAY"));
  Render("calendar-won-day");

  screen->OnPreviousMonth();
  EXPECT_TRUE(Shows("August 2024"));
  EXPECT_TRUE(Shows("7/31"));
  Render("calendar-august");

  screen->OnTournamentTab();
  EXPECT_TRUE(Shows("AUGUST 2024"));
  Render("calendar-tournament");
  screen->OnMonthRankingTab();
  screen->OnCollection();
  EXPECT_TRUE(Shows("MEDAL COLLECTION"));
  EXPECT_TRUE(Shows("AUG 2024"));
  EXPECT_TRUE(Shows("SEP 2024"));
  Render("calendar-collection");
  screen->OnReturnToCalendar();
  screen->OnMedalInfo();
  EXPECT_TRUE(Shows("3 more medals to the next rank"));
  Render("calendar-medals");
  screen->OnMedalOk();
  screen->OnEditName();
  Render("calendar-name");
  screen->OnCancelName();

  // Only the shown month was changed after the 10th of September was clicked, not the selected
  // day. Play therefore opens 10 September although the calendar was last turned to August.
  Tap(engine::FindObjectOfType<CalendarScreen>()->playButton.get());
  Frames(1);
  EXPECT_FALSE(engine::FindObjectOfType<CalendarScreen>()) << "play closes the calendar";
  EXPECT_TRUE(Shows("Challenge of 10 September 2024\nPlay the challenge of this day."))
      << "the day last tapped";
  EXPECT_GT(Differ(calendar, Render("after-calendar")), calendar.size() / 4 / 3);
}

TEST_F(EngagementRenderTest, TheToastsAndTheSignInHint) {
  Tap("Canvas/Background/Toast");
  Seconds(1);
  // The expected text is asked from the scene's own function, so the check follows any change in
  // its wording.
  EXPECT_TRUE(Shows(EngagementShowcase::StatusLine()));
  Render("toast");
  AppEngagement::Get().achievementToaster->Send("Unlocked a new tileset collection item!", -1);
  Seconds(1);
  Render("toast-achievement");
  StandardModules::Social_Platform_Plugin::Scripts::AchievementManager::Instance->SpawnErrorDialog();
  Frames(1);
  EXPECT_TRUE(Shows(StandardModules::Social_Platform_Plugin::Scripts::AchievementManager::AndroidSignInText));
  Render("sign-in-hint");
}

}  // namespace

/*
 * Plays the program against an embedded leaderboard store and follows a goal from the game screen
 * to the store and back to the team table and the board. Static state, the clock and the service
 * queue are set anew for each test. Scores are seeded before Boot, which saves a player record and
 * loads the first scene; Until then runs tasks and frames until the awaited state shows. The last
 * test instead runs the demo through app::Run and reads the store it left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/Scenes.h"
#include "app/StartupScenes.h"
#include "core/FirebaseInitializer.h"
#include "core/FrameworkHooks.h"
#include "core/VxGameManager.h"
#include "data/FileSerializer.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "frontend/FrontEnd.h"
#include "game/TeamFlags.h"
#include "game/UserData.h"
#include "game/leaderboard/DoredaziLeaderBoardController.h"
#include "game/leaderboard/LeaderboardEntryPrefab.h"
#include "game/leaderboard/LeaderboardPrefabController.h"
#include "game/leaderboard/LeaderboardWinner.h"
#include "game/shooting/GoalDetermine.h"
#include "game/ui/UIController.h"
#include "platform/NativeDialogPlatform.h"
#include "platform/RemoteConfigService.h"
#include "platform/ServicePump.h"
#include "platform/database/RealtimeDatabase.h"
#include "testkit/BrokenDatabase.h"
#include "testkit/EngineFixture.h"
#include "testkit/LeaderboardStore.h"
#include "testkit/TeamTable.h"

namespace {

using engine::DateTime;
using StandardModule::VxGameManager;

// The whole program from its splash, over a season of goals that other
// players left in the embedded store, drawn offscreen.
class LeaderboardAppTest : public testkit::EngineTest {
 protected:
  LeaderboardAppTest() {
    engine::Application::Facts().isDebugBuild = true;
    VxGameManager::ResetStaticState();
    StandardModule::FirebaseInitializer::Reset();
    platform::ServicePump::Clear();
    platform::NativeDialogPlatform::Reset();
    // With no local offset and the time in mid July 2026, the current season is 7_2026 and the
    // last one 6_2026, whatever the machine's own clock or zone says.
    clock->SetLocalOffsetTicks(0);
    clock->SetUtcTicks(DateTime(2026, 7, 15, 18, 0, 0).ticks);
    team_table::Reset();
  }
  ~LeaderboardAppTest() override {
    // Pending tasks finish first, since one that ran after the resets could still write to the
    // team table.
    engine::TaskPool::Drain();
    team_table::Reset();
    StandardModule::Hooks() = {};
    platform::RemoteConfigService::SetServerFile("");
  }

  void Seed(const std::string& season, const std::vector<std::pair<std::string, int64_t>>& counts) {
    testkit::LeaderboardStore().Seed(season, counts);
  }
  static int64_t Stored(const std::string& season, const std::string& team) {
    return testkit::LeaderboardStore().Stored(season, team);
  }
  // The order matters: the record is saved before the program starts up, and the scenes are
  // registered before scene 0 is loaded. A last visit on 20 June falls in the month before the
  // test clock, so the season check has a finished season to show.
  void Boot() {
    UserDataInfo record{"Striker", "0d4c7b9e-3f1a-4c52-9a8e-5b6c7d89f2c1", "Brazil", 3, 0,
                        DateTime(2026, 6, 20).ticks};  // last visit: last month
    Doredazi::Utils::FileSerializer::Save(record);
    app::InstallStartup({});
    platform::RemoteConfigService::ResetDefaultInstance();
    app::RegisterScenes();
    engine::SceneManager::LoadScene(0);
  }
  // Frames, with the database's work done between them, until it holds.
  bool Until(const std::function<bool()>& done, int limit = 1500) {
    // Tasks are drained ahead of each frame so that their results are there for it. The final line
    // asks done() once more, so a condition met in the last allowed frame still counts, and the
    // predicate must bear repeated calls.
    for (int i = 0; i < limit && !done(); ++i) {
      engine::TaskPool::Drain();
      Frames(1);
    }
    return done();
  }
  std::string Scene() const { return engine::SceneManager::GetActiveScene().name(); }
  // A touch down and up on the middle of the object, as a player taps it.
  void Tap(const std::string& path) {
    engine::GameObject* target = engine::GameObject::Find(path);
    ASSERT_TRUE(target) << path;
    // The touch lands at the centre: a rect at x 100 with width 40 is touched at x 120. Down and
    // up get a frame each, so the press is seen before the release.
    engine::Rect r = engine::RectTransform::Of(target)->worldRect();
    engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, at});
    Frames(1);
    engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, at});
    Frames(1);
  }
  // Fires the button's handlers directly, with no hit test and no frame run, so a covered button
  // would respond as well. The scene checks straight after pressing Play rely on the scene change
  // being done when this returns.
  static void Press(const std::string& path) {
    engine::GameObject* target = engine::GameObject::Find(path);
    ASSERT_TRUE(target) << path;
    target->GetComponent<engine::Button>()->onClick.Invoke();
  }
  // The frame as drawn; written out as well when DOREDAZI_TEST_SHOTS names a folder.
  std::vector<uint8_t> Render(frontend::FrontEnd& frontEnd, const std::string& name) {
    frontEnd.Render();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(frontEnd.ReadFrame(rgba, w, h));
    if (const char* shots = std::getenv("DOREDAZI_TEST_SHOTS")) {
      std::string error;
      EXPECT_TRUE(frontEnd.Screenshot(std::string(shots) + "/" + name + ".png", error)) << error;
    }
    return rgba;
  }
  // Pixels near a colour, as a share of the frame.
  static double Share(const std::vector<uint8_t>& rgba, int r, int g, int b) {
    // A pixel counts when red, green and blue each differ by less than 24; alpha is ignored. For a
    // target red of 16, values 0 to 39 pass. An empty frame gives 0/0, which is not a number and
    // fails every EXPECT_GT.
    size_t near = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
      near += std::abs(rgba[i] - r) < 24 && std::abs(rgba[i + 1] - g) < 24 && std::abs(rgba[i + 2] - b) < 24;
    return static_cast<double>(near) / static_cast<double>(rgba.size() / 4);
  }
};

TEST_F(LeaderboardAppTest, TheMenuShowsLastMonthsWinnerAndTheBoardFromTheStore) {
  frontend::FrontEnd frontEnd(frontend::FrontEndOptions{.window = false});
  const bool draws = frontEnd.mode() == frontend::FrontEndMode::Offscreen;
  // Spain leads June with 412, which the winner's panel must show. July is seeded out of order:
  // Costa Rica's 12345 must come first, shown as 12.3K, and Brazil's 1234 second, ahead of Spain's
  // 1201.
  Seed("6_2026", {{"Spain", 412}, {"Brazil", 380}, {"Japan", 97}});
  Seed("7_2026", {{"Brazil", 1234}, {"Spain", 1201}, {"Costa Rica", 12345}, {"Wales", 7}, {"Ghana", 3}});
  Boot();
  ASSERT_TRUE(Until([&] { return Scene() == "MainMenu"; }));
  ASSERT_TRUE(DoredaziLeaderBoardController::Instance) << "on __app";
  EXPECT_EQ(DoredaziLeaderBoardController::Instance->gameObject()->name(), "__app");

  // Last month's ranks reach the menu on its first visit: the season check runs.
  auto* winner = engine::FindObjectOfType<LeaderboardWinner>(true);
  ASSERT_TRUE(winner);
  ASSERT_TRUE(Until([&] { return winner->gameObject()->activeSelf(); }));
  EXPECT_EQ(winner->countryName->text(), "Spain");
  EXPECT_EQ(winner->goalCount->text(), "412");
  EXPECT_EQ(winner->monthYear->text(), "June 2026");
  EXPECT_GT(UserData::Instance()->userDataInfo->lastSeasonTime, DateTime(2026, 7, 1).ticks) << "stamped";
  if (draws) {
    std::vector<uint8_t> frame = Render(frontEnd, "menu-winner");
    EXPECT_GT(Share(frame, 16, 36, 28), 0.1) << "the winner's panel";
  }

  winner->OnCloseButton();
  Press("Canvas/Leaderboard");
  Frames(2);
  auto* screen = engine::FindObjectOfType<LeaderboardPrefabController>();
  ASSERT_TRUE(screen);
  EXPECT_EQ(TeamFlags::countries()[0].Name, "Costa Rica");
  const LeaderboardEntryPrefab* top = TeamFlags::countries()[0].LeaderboardEntryPrefab.get();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->scoreText->text(), "12.3K");
  EXPECT_TRUE(top->firstPlaceSymbol->activeSelf());
  EXPECT_EQ(TeamFlags::GetWcCountry("Brazil")->LeaderboardEntryPrefab->rankText->text(), "2");
  if (draws) {
    std::vector<uint8_t> frame = Render(frontEnd, "menu-leaderboard");
    EXPECT_GT(Share(frame, 26, 41, 82), 0.1) << "the rows";
    // Gold covers only figures and a small mark, hence a floor of 0.2 percent of the frame against
    // 10 percent for the rows.
    EXPECT_GT(Share(frame, 255, 209, 46), 0.002) << "gold counts and the first-place mark";
  }
}

// A goal in the game scene counts for the player's team in the store, and
// the controller, on "__app", goes on across the scene loads.
TEST_F(LeaderboardAppTest, AGoalInTheGameCountsForThePlayersTeam) {
  frontend::FrontEnd frontEnd(frontend::FrontEndOptions{.window = false});
  const bool draws = frontEnd.mode() == frontend::FrontEndMode::Offscreen;
  // Brazil starts four behind Spain, so five goals take it from 20 to 25 and past 24, which
  // changes the rank as well as the count.
  Seed("7_2026", {{"Brazil", 20}, {"Spain", 24}});
  Boot();
  ASSERT_TRUE(Until([&] { return Scene() == "MainMenu"; }));
  // Spain at rank 1 shows that the seeded counts have reached the table before any goal is added.
  ASSERT_TRUE(Until([] { return TeamFlags::GetWcCountry("Spain")->Rank == 1; }));
  Press("Canvas/Play");
  ASSERT_EQ(Scene(), "Main");
  Frames(30);
  for (int goal = 0; goal < 5; ++goal) {
    GoalDetermine::Instance->goals += 1;
    UIController::Instance->GoalScored();
    Frames(2);
  }
  ASSERT_TRUE(Until([] { return TeamFlags::GetWcCountry("Brazil")->Goals == 25; }));
  // The table alone would not prove that the goals were saved, so the store is read too.
  EXPECT_EQ(Stored("7_2026", "Brazil"), 25);
  EXPECT_EQ(TeamFlags::GetWcCountry("Brazil")->Rank, 1);
  EXPECT_EQ(UIController::Instance->CurrentScoreText(), "5");

  // From the game-over screen's button, the board comes up over it and goes with its own button.
  for (int miss = 0; miss < 2; ++miss) {
    // The first miss leads to the continue screen, which goes unanswered for the five seconds; the
    // second ends the game.
    GoalDetermine::EventFinishShoot(false, Area::None);
    Seconds(5);
  }
  ASSERT_TRUE(UIController::Instance->IsGameOverShown());
  // This first game over past a goal asked for a review: the player closes the store's sheet.
  if (const platform::OpenDialogInfo* sheet = platform::NativeDialogPlatform::Top())
    platform::NativeDialogPlatform::Press(sheet->id, 1);
  Tap("CanvasGameOver/Game Over Panel/Post Game Options/Leaderboard Button");
  ASSERT_TRUE(engine::FindObjectOfType<LeaderboardPrefabController>());
  EXPECT_EQ(TeamFlags::countries()[0].Name, "Brazil");
  EXPECT_EQ(TeamFlags::countries()[0].LeaderboardEntryPrefab->scoreText->text(), "25");
  if (draws) {
    std::vector<uint8_t> frame = Render(frontEnd, "game-over-leaderboard");
    EXPECT_GT(Share(frame, 26, 41, 82), 0.1) << "the rows over the game-over screen";
  }
  // Tap and not Press, because only a real touch shows which of the two stacked screens takes it.
  Tap("ScreenOverlay/Leaderboard/Leaderboard Panel/Close Button");
  EXPECT_FALSE(engine::FindObjectOfType<LeaderboardPrefabController>());
  EXPECT_TRUE(UIController::Instance->IsGameOverShown()) << "the press went to the board, not below it";
}

// A database that stalls leaves the game playable and the table as it was.
TEST_F(LeaderboardAppTest, AStalledDatabaseLeavesTheGamePlayable) {
  Boot();
  ASSERT_TRUE(Until([&] { return Scene() == "MainMenu"; }));
  auto stalled = std::make_shared<testkit::BrokenDatabase>(true);
  // Swapped in once the menu is up, so that the goals below are what meets the stalled database.
  DoredaziLeaderBoardController::Instance->database = std::make_shared<platform::RealtimeDatabase>(stalled);
  Press("Canvas/Play");
  ASSERT_EQ(Scene(), "Main");
  Frames(30);
  for (int goal = 1; goal <= 3; ++goal) {
    GoalDetermine::Instance->goals += 1;
    UIController::Instance->GoalScored();
    Seconds(2);
    EXPECT_EQ(UIController::Instance->CurrentScoreText(), std::to_string(goal));
  }
  GoalDetermine::EventFinishShoot(false, Area::None);
  Seconds(0.5f);
  EXPECT_TRUE(UIController::Instance->IsContinueScreenShown()) << "the run goes on to its end";
  // Waiting for the first call keeps the count below from being a matter of timing. It is one
  // although three goals were scored: the rest of the work waits behind the stalled call until
  // Release.
  stalled->WaitForTheFirstCall();
  EXPECT_EQ(stalled->calls(), 1);
  EXPECT_EQ(TeamFlags::GetWcCountry("Brazil")->Goals, 0);
  stalled->Release();
  ASSERT_TRUE(Until([&] { return stalled->calls() == 6; }));  // three updates, three reloads
  Frames(2);
  // The reloads fail, so the table keeps its old count and the failure shows only in the log.
  EXPECT_EQ(TeamFlags::GetWcCountry("Brazil")->Goals, 0);
  EXPECT_TRUE(log.Contains("Error getting leaderboard"));
}

// The headless demo plays real kicks: every goal is in the store.
TEST_F(LeaderboardAppTest, TheDemosGoalsAreAllCounted) {
  eng.reset();  // the demo makes its own engine
  const std::filesystem::path dir = dataDir / "demo";
  app::Options o;
  o.headless = true;
  o.autoplay = 12;
  o.seed = 11;
  o.dataDir = dir.string();
  testing::internal::CaptureStdout();
  ASSERT_EQ(app::Run(o), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  std::smatch summary, team;
  // The summary gives the goals as the demo counted them, the other line the team to look up. The
  // team pattern runs up to the keeper field, so a name with a space, such as Costa Rica, is taken
  // whole.
  ASSERT_TRUE(std::regex_search(out, summary, std::regex(R"(summary: kicks=\d+ goals=(\d+))"))) << out;
  ASSERT_TRUE(std::regex_search(out, team, std::regex(R"(team=([^\n]+) keeper_level_start)"))) << out;
  std::string error;
  auto db = platform::RealtimeDatabase::Open("sqlite:" + (dir / "leaderboard.db").string(), error);
  ASSERT_TRUE(db) << error;
  const std::string season = LeaderboardWinner::GetSeasonFromTicks(engine::DateTime::UtcNow().ticks);
  const nlohmann::json stored = db->GetReference(season).Child(team[1].str()).GetValueAsync()->Result().Value();
  // A team with nothing stored reads as null, which counts as 0 so that it can match goals=0.
  EXPECT_EQ(stored.is_null() ? 0 : stored.get<int>(), std::stoi(summary[1].str())) << out;
}

}  // namespace

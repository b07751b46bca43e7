/*
 * Checks the country leaderboard from the store to the team table: which season a date falls in,
 * how a count is written as text, when the first load may start, and what a goal, a bad key or a
 * broken database does. A typical test seeds the store, starts the controller, runs one frame to
 * begin the loads, then settles so that the background work and its main-thread half are both done
 * before the table is read. The clock, the team table, the manager's state and the services' flag
 * are shared statics, so the fixture resets them around each test. Goals, ranks and log lines are
 * the evidence.
 */
#include "game/leaderboard/DoredaziLeaderBoardController.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "testkit/TeamTable.h"
#include "core/FirebaseInitializer.h"
#include "engine/Task.h"
#include "game/TeamFlags.h"
#include "game/leaderboard/LeaderboardEntryPrefab.h"
#include "game/leaderboard/LeaderboardWinner.h"
#include "platform/database/DatabaseError.h"
#include "testkit/BrokenDatabase.h"
#include "testkit/EngineFixture.h"
#include "testkit/LeaderboardStore.h"

namespace {

using engine::DateTime;
using Controller = DoredaziLeaderBoardController;
using Status = StandardModule::VxGameManager::RemoteConfigStatus;

// The leaderboard controller on "__app", over the embedded store in the
// test's data folder unless a test hands it another database.
class LeaderboardControllerTest : public testkit::EngineTest {
 protected:
  // The fixed clock, noon on 15 July 2026 with no local offset, makes 7_2026 this month and 6_2026
  // last month unless a test moves it.
  LeaderboardControllerTest() {
    StandardModule::VxGameManager::ResetStaticState();
    StandardModule::FirebaseInitializer::Reset();
    team_table::Reset();
    clock->SetLocalOffsetTicks(0);
    clock->SetUtcTicks(DateTime(2026, 7, 15, 12, 0, 0).ticks);
  }
  ~LeaderboardControllerTest() override {
    // A stalled call must be let go before Settle, which drains the task pool and would otherwise
    // wait for it.
    if (broken) broken->Release();
    Settle();  // no result of this test is left for the next
    StandardModule::FirebaseInitializer::Reset();
    team_table::Reset();
  }

  // The application with its services ready, unless a test says otherwise.
  Controller* Start(const std::string& url = "sqlite:leaderboard.db") {
    // The controller sits on the manager's own object. Its endpoint is set before any frame runs,
    // so the first load already sees it. A second call in one test needs the previous object
    // destroyed first, because an extra controller is removed.
    app = app_test::AppObject::Make();
    app.manager->remoteConfigInitialized = Status::Success;
    StandardModule::FirebaseInitializer::initialized = true;
    controller = app.manager->gameObject()->AddComponent<Controller>();
    controller->databaseUrl = url;
    return controller;
  }
  void Seed(const std::string& season, const std::vector<std::pair<std::string, int64_t>>& counts) {
    testkit::LeaderboardStore().Seed(season, counts);
  }
  static int64_t Stored(const std::string& season, const std::string& team) {
    return testkit::LeaderboardStore().Stored(season, team);
  }
  // The database's work done and its results handed to the main thread.
  void Settle() {
    // The order matters: the pool has to finish before the frames run, since the table changes on
    // the main thread. Without the frames a test would read the old counts.
    engine::TaskPool::Drain();
    Frames(2);
  }
  static TeamFlags::WcCountry& Team(const std::string& name) { return *TeamFlags::GetWcCountry(name); }
  // Collects one column of the table in the list's current order, chosen by a member pointer such
  // as &WcCountry::Rank.
  static std::vector<int> Field(int32_t TeamFlags::WcCountry::*field) {
    std::vector<int> values;
    for (const auto& team : TeamFlags::countries()) values.push_back(team.*field);
    return values;
  }

  app_test::AppObject app;
  Controller* controller = nullptr;
  // Shared with the controller's database, and kept here so that the destructor can release a
  // stalled call even when a test ends early.
  std::shared_ptr<testkit::BrokenDatabase> broken;
};

TEST_F(LeaderboardControllerTest, SeasonKeysAreMonthAndYear) {
  struct Case {
    DateTime date;
    const char* season;
  };
  const Case cases[] = {
      {DateTime(2026, 7, 15), "7_2026"},
      {DateTime(2026, 12, 31, 23, 59, 59), "12_2026"},
      {DateTime(2026, 1, 1), "1_2026"},
      {DateTime(2027, 1, 20).AddMonths(-1), "12_2026"},  // January's last month
      {DateTime(2026, 3, 31).AddMonths(-1), "2_2026"},   // the day clamped to February's end
  };
  // The key has no leading zero and ignores the time of day: one second before midnight on 31
  // December still gives 12_2026.
  for (const Case& c : cases) EXPECT_EQ(LeaderboardWinner::GetSeasonFromTicks(c.date.ticks), c.season);
}

TEST_F(LeaderboardControllerTest, ScoreTextsAbbreviateThousands) {
  struct Case {
    int32_t goals;
    const char* text;
  };
  // The raw count picks the number of decimals before rounding: two below 10000, one below 100000,
  // none above. So 9999 keeps two and becomes 10.00K, not 10.0K. Halves go up: 1125 gives 1.13K,
  // where rounding to even would give 1.12K. 1005 must give 1.01K although 1.005 as a double lies
  // just below the half. The largest int32_t still gets a K.
  const Case cases[] = {
      {0, "0"},          {999, "999"},         {1000, "1.00K"},   {1234, "1.23K"},     {1125, "1.13K"},
      {1005, "1.01K"},   {9999, "10.00K"},     {10000, "10.0K"},  {12345, "12.3K"},    {10250, "10.3K"},
      {99999, "100.0K"}, {100000, "100K"},     {123456, "123K"},  {100500, "101K"},    {2147483647, "2147484K"},
  };
  for (const Case& c : cases) EXPECT_EQ(LeaderboardEntryPrefab::GetScoreText(c.goals), c.text) << c.goals;
}

// Nothing loads until the manager, its configuration and the services are
// there; leaderboards switched off stop the loads for the run.
TEST_F(LeaderboardControllerTest, TheFirstLoadWaitsForTheApplication) {
  struct Case {
    const char* name;
    bool manager;
    Status status;
    bool servicesChecked;
    int leaderboardsEnabled;
    std::string url;
    bool loads, enabled;
  };
  // Each case but the last spoils one condition. The enabled column tells waiting from giving up:
  // a controller that lacks something stays enabled and can still load later, while switched-off
  // leaderboards disable it.
  const Case cases[] = {
      {"no manager", false, Status::Success, true, 1, "sqlite:leaderboard.db", false, true},
      {"configuration pending", true, Status::Pending, true, 1, "sqlite:leaderboard.db", false, true},
      {"configuration failed", true, Status::Failed, true, 1, "sqlite:leaderboard.db", false, true},
      {"services unchecked", true, Status::Success, false, 1, "sqlite:leaderboard.db", false, true},
      {"leaderboards off", true, Status::Success, true, 0, "sqlite:leaderboard.db", false, false},
      {"no endpoint", true, Status::Success, true, 1, "", false, true},
      {"ready", true, Status::Success, true, 1, "sqlite:leaderboard.db", true, true},
  };
  // Both seasons hold data, so a zero in the table means that the load did not run, not that there
  // was nothing to read.
  Seed("7_2026", {{"Ghana", 4}});
  Seed("6_2026", {{"Japan", 2}});
  for (const Case& c : cases) {
    team_table::Reset();
    // The controller gets its own object, made before the application's, so that it can also run
    // with no manager at all.
    auto* holder = engine::GameObject::Create("Holder");
    Controller* board = holder->AddComponent<Controller>();
    board->databaseUrl = c.url;
    app_test::AppObject app2;
    if (c.manager) {
      app2 = app_test::AppObject::Make();
      app2.manager->remoteConfigInitialized = c.status;
      app2.manager->LeaderboardsEnabled = c.leaderboardsEnabled;
    }
    StandardModule::FirebaseInitializer::initialized = c.servicesChecked;
    Frames(3);
    Settle();
    EXPECT_EQ(board->_initialized, c.loads) << c.name;
    EXPECT_EQ(board->enabled(), c.enabled) << c.name;
    EXPECT_EQ(Team("Ghana").Goals, c.loads ? 4 : 0) << c.name;
    EXPECT_EQ(Team("Japan").LastMonthGoals, c.loads ? 2 : 0) << c.name;
    // The controller must be gone before the next case makes its own, or the new one would be
    // removed as a duplicate. The frame carries out the destruction.
    engine::Object::Destroy(holder);
    if (app2.manager) engine::Object::Destroy(app2.manager->gameObject());
    Frames(1);
  }
}

TEST_F(LeaderboardControllerTest, BothMonthsLoadIntoTheTeamTableAndRank) {
  // Atlantis has the highest count, so ranking unknown keys would push Brazil down to 2.
  Seed("7_2026", {{"Brazil", 30}, {"Costa Rica", 12}, {"Wales", 7}, {"Atlantis", 99}});
  Seed("6_2026", {{"Spain", 40}, {"Brazil", 3}});
  Start();
  Frames(1);
  Settle();
  EXPECT_EQ(Team("Brazil").Goals, 30);
  EXPECT_EQ(Team("Brazil").Rank, 1) << "a key that names no team is skipped";
  EXPECT_EQ(Team("Costa Rica").Goals, 12);
  EXPECT_EQ(Team("Costa Rica").Rank, 2);
  EXPECT_EQ(Team("Wales").Rank, 3);
  EXPECT_EQ(Team("Spain").LastMonthGoals, 40);
  EXPECT_EQ(Team("Spain").LastMonthRank, 1);
  EXPECT_EQ(Team("Brazil").LastMonthRank, 2);
  EXPECT_EQ(Team("Spain").Goals, 0);
  // Every team is ranked, those without goals too: 1 to 44 once each.
  for (auto field : {&TeamFlags::WcCountry::Rank, &TeamFlags::WcCountry::LastMonthRank}) {
    std::vector<int> ranks = Field(field);
    // 44 distinct values with minimum 1 and maximum 44 can only be the numbers 1 to 44, with no
    // gap and no repeat.
    EXPECT_EQ(std::set<int>(ranks.begin(), ranks.end()).size(), 44u);
    EXPECT_EQ(*std::min_element(ranks.begin(), ranks.end()), 1);
    EXPECT_EQ(*std::max_element(ranks.begin(), ranks.end()), 44);
  }
  EXPECT_EQ(TeamFlags::countries().front().Name, "Argentina") << "the shared list keeps its order";
  EXPECT_TRUE(log.Contains("Leaderboard scores refreshed for this month (7_2026). First country is 1: Brazil with 30 goals"));
  EXPECT_TRUE(log.Contains("Leaderboard scores refreshed for last month (6_2026). First country is 1: Spain with 40 goals"));
}

TEST_F(LeaderboardControllerTest, EqualCountsTakeConsecutiveRanks) {
  Seed("7_2026", {{"Peru", 5}, {"Spain", 5}, {"Ghana", 5}, {"Iran", 9}});
  Start();
  Frames(1);
  Settle();
  EXPECT_EQ(Team("Iran").Rank, 1);
  // The order among equals is left open, so the three ranks are compared as a set: Iran's 9 takes
  // 1, and the three fives share out 2, 3 and 4.
  std::set<int> tied = {Team("Peru").Rank, Team("Spain").Rank, Team("Ghana").Rank};
  EXPECT_EQ(tied, (std::set<int>{2, 3, 4}));
}

TEST_F(LeaderboardControllerTest, InJanuaryLastMonthIsDecemberOfTheYearBefore) {
  // Moved before the controller starts, because the seasons are worked out from the clock. One
  // month back from 1_2027 has to lower the year as well.
  clock->SetUtcTicks(DateTime(2027, 1, 3, 8, 0, 0).ticks);
  Seed("12_2026", {{"Morocco", 11}});
  Seed("1_2027", {{"Qatar", 1}});
  Start();
  Frames(1);
  Settle();
  EXPECT_EQ(Team("Morocco").LastMonthGoals, 11);
  EXPECT_EQ(Team("Morocco").LastMonthRank, 1);
  EXPECT_EQ(Team("Qatar").Goals, 1);
}

TEST_F(LeaderboardControllerTest, AMonthWithoutGoalsLeavesTheCountsAndRanksEveryone) {
  // Nothing is seeded, so neither season exists in the store. The ranks must still be given out,
  // although the counts stay 0.
  Start();
  Frames(1);
  Settle();
  EXPECT_EQ(Field(&TeamFlags::WcCountry::Goals), std::vector<int>(44, 0));
  std::vector<int> ranks = Field(&TeamFlags::WcCountry::LastMonthRank);
  EXPECT_EQ(std::set<int>(ranks.begin(), ranks.end()).size(), 44u) << "the menu's season check can run";
}

TEST_F(LeaderboardControllerTest, AGoalIsCountedAtomicallyAndThisMonthReloads) {
  Seed("7_2026", {{"Brazil", 30}});
  Start();
  Frames(1);
  Settle();
  const int64_t ticks = DateTime(2026, 7, 20).ticks;
  // The ticks passed in pick the season, not the clock. Brazil's stored 30 becomes 31, and Costa
  // Rica, which has no entry yet, starts from 0 and ends at 2. No frame runs between the two
  // calls, so neither may overwrite the other.
  controller->IncrementScore(ticks, "Brazil", 1);
  controller->IncrementScore(ticks, "Costa Rica", 2);
  Settle();
  EXPECT_EQ(Stored("7_2026", "Brazil"), 31);
  EXPECT_EQ(Stored("7_2026", "Costa Rica"), 2);
  EXPECT_EQ(Team("Brazil").Goals, 31) << "reloaded after the update";
  EXPECT_EQ(Team("Costa Rica").Goals, 2);
  // A goal of another month goes to that month's season.
  controller->IncrementScore(DateTime(2026, 6, 30).ticks, "Brazil", 1);
  Settle();
  EXPECT_EQ(Stored("6_2026", "Brazil"), 1);
  EXPECT_EQ(Team("Brazil").Goals, 31);
}

// The name is a database key: only the table's teams are counted.
TEST_F(LeaderboardControllerTest, OnlyKnownTeamsAreCounted) {
  Start();
  Frames(1);
  Settle();
  // The match is exact: another case, a trailing space, an empty name or a path with a slash is
  // refused. The error is logged within the call, before any database work.
  for (const char* team : {"brazil", "Atlantis", "", "7_2026/Brazil", "Brazil "}) {
    controller->IncrementScore(DateTime(2026, 7, 20).ticks, team, 1);
    EXPECT_TRUE(log.Contains(std::string("Error getting leaderboard: no team named \"") + team + "\"")) << team;
  }
  Settle();
  EXPECT_EQ(Stored("7_2026", "Brazil"), 0);
  EXPECT_EQ(Stored("7_2026", "brazil"), 0);
}

TEST_F(LeaderboardControllerTest, ACountThatIsNoNumberEndsTheRefreshKeepingWhatChanged) {
  // Keys in order: Argentina is read before Brazil's count fails.
  Seed("7_2026", {{"Argentina", 5}, {"Brazil", 3'000'000'000}, {"Chile", 1}, {"Denmark", 2}});
  // 3'000'000'000 is above 2'147'483'647, the most the 32-bit Goals field holds, so the refresh
  // must stop there instead of storing a wrapped number.
  Start();
  Frames(1);
  Settle();
  EXPECT_TRUE(log.Contains("Error refreshing leaderboard"));
  EXPECT_EQ(Team("Argentina").Goals, 5) << "changed before the failure, and kept";
  EXPECT_EQ(Team("Brazil").Goals, 0);
  EXPECT_EQ(Team("Denmark").Goals, 0) << "after the failure: not read";
  EXPECT_EQ(Team("Argentina").Rank, 0) << "the refresh ended before the ranks";
}

TEST_F(LeaderboardControllerTest, ASecondControllerIsRemovedAndTheFirstStays) {
  Controller* first = Start();
  auto* second = engine::GameObject::Create("Game")->AddComponent<Controller>();
  // The Ref turns empty once the component is destroyed, which the raw pointer could not show.
  engine::Ref<Controller> secondRef(second);
  Frames(1);
  EXPECT_TRUE(log.Contains("Multiple instances of DoredaziLeaderBoardController!"));
  EXPECT_EQ(Controller::Instance.get(), first);
  EXPECT_FALSE(secondRef);
  EXPECT_NE(engine::GameObject::Find("Game"), nullptr) << "only the component goes";
}

// A database that fails, stalls or is not there costs the table nothing.
TEST_F(LeaderboardControllerTest, ABrokenSlowOrMissingDatabaseLeavesTheTable) {
  struct Case {
    const char* name;
    std::string url;
    int backend;  // 0: none handed in, 1: failing, 2: stalling
    const char* error;
  };
  const Case cases[] = {
      {"failing", "", 1, "Error getting leaderboard: the service is down"},
      {"stalled", "", 2, nullptr},
      {"unknown endpoint", "mysql://board", 0, "Leaderboard database: unknown database endpoint"},
      {"unreachable server", "redis://127.0.0.1:1", 0, "Error getting leaderboard: Redis: cannot connect"},
  };
  for (const Case& c : cases) {
    team_table::Reset();
    // Cleared so that an error logged by the previous case cannot satisfy this one.
    log.Clear();
    Controller* board = Start(c.url);
    if (c.backend) {
      broken = std::make_shared<testkit::BrokenDatabase>(c.backend == 2);
      // Handed over before the first frame, so the controller uses this database although its
      // endpoint is empty.
      board->database = std::make_shared<platform::RealtimeDatabase>(broken);
    }
    Frames(1);
    for (int goal = 0; goal < 3; ++goal) {
      board->IncrementScore(DateTime(2026, 7, 20).ticks, "Brazil", 1);
      Frames(5);
    }
    // The stalled call is still held, so draining the pool here would never finish. Its table
    // checks below therefore run while the call hangs.
    if (c.backend != 2) Settle();
    EXPECT_EQ(Field(&TeamFlags::WcCountry::Goals), std::vector<int>(44, 0)) << c.name;
    EXPECT_EQ(Field(&TeamFlags::WcCountry::Rank), std::vector<int>(44, 0)) << c.name;
    EXPECT_EQ(Field(&TeamFlags::WcCountry::LastMonthRank), std::vector<int>(44, 0)) << c.name;
    if (c.error) {
      EXPECT_TRUE(log.Contains(c.error)) << c.name;
    }
    if (c.backend == 2) {
      // The call is made on another thread, so the count is read once that call has surely begun.
      // Three goals and the loads were requested by then, yet one call has reached the database.
      broken->WaitForTheFirstCall();
      EXPECT_EQ(broken->calls(), 1) << "one call waits; the rest queue behind it";
      broken->Release();
      Settle();
      EXPECT_TRUE(log.Contains("Error getting leaderboard")) << c.name;
      EXPECT_EQ(Field(&TeamFlags::WcCountry::Goals), std::vector<int>(44, 0)) << c.name;
    }
    broken.reset();
    // Start makes a new application for the next case, so the old controller has to go first.
    engine::Object::Destroy(app.manager->gameObject());
    Frames(1);
  }
}

TEST_F(LeaderboardControllerTest, WithoutAnEndpointAGoalIsLoggedAndNothingElse) {
  Controller* board = Start("");
  Frames(3);
  EXPECT_FALSE(board->_initialized) << "waits for an endpoint";
  // The call must come back without a database to write to, leaving an error in the log and the
  // table as it was.
  board->IncrementScore(DateTime(2026, 7, 20).ticks, "Brazil", 1);
  Settle();
  EXPECT_TRUE(log.Contains("Error getting leaderboard"));
  EXPECT_EQ(Team("Brazil").Goals, 0);
}

}  // namespace

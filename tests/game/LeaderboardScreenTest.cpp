/*
 * Checks what the player sees of the country leaderboard: the rows and their order, scrolling, the
 * notice shown in their place, rebuilding, closing, and the way in from the main menu. The team
 * table is filled by hand instead of through a database, then the screen is built and given a
 * frame before its rows are read. Building the screen sorts the shared team list itself, which the
 * menu's team picker then follows. The last tests start from a saved player record and also cover
 * the panel for last month's winner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "testkit/TeamTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "game/MatchServices.h"
#include "game/leaderboard/LeaderboardEntryPrefab.h"
#include "game/leaderboard/LeaderboardPrefabController.h"
#include "game/leaderboard/LeaderboardScreen.h"

namespace menu_test {
namespace {

// This month's goals of a few teams, as the leaderboard controller leaves
// them: counts and ranks.
void LoadThisMonth(const std::vector<std::pair<std::string, int>>& goals) {
  // Ranks follow the order of the argument, so callers list the best team first. Teams left out
  // take the next ranks: with four named, the others get 5 to 44. This relies on their rank still
  // being 0, so the table must be fresh.
  int rank = 1;
  for (const auto& [name, count] : goals) {
    TeamFlags::GetWcCountry(name)->Goals = count;
    TeamFlags::GetWcCountry(name)->Rank = rank++;
  }
  for (auto& team : TeamFlags::countries())
    if (team.Rank == 0) team.Rank = rank++;
}

class LeaderboardScreenTest : public MenuTest {
 protected:
  LeaderboardScreenTest() {
    MatchServices::Reset();
    MatchServices::Get().TeamName = "Wales";
  }
  ~LeaderboardScreenTest() override { MatchServices::Reset(); }

  LeaderboardPrefabController* Open() {
    // The canvas is made once and kept, so opening again within a test adds the screen to the same
    // one.
    if (!canvas) canvas = engine::Canvas::Create("Canvas")->transform();
    engine::GameObject* screen = BuildLeaderboardScreen(canvas);
    Frames(1);
    return screen->GetComponent<LeaderboardPrefabController>();
  }
  // The rows shown, top to bottom.
  static std::vector<LeaderboardEntryPrefab*> Rows(LeaderboardPrefabController* screen) {
    std::vector<LeaderboardEntryPrefab*> rows;
    engine::Transform* list = screen->leaderboardEntryContainer->transform();
    // A child counts if it is a row, is active and is not already marked for destruction, so rows
    // that await removal are not mixed with their replacements.
    for (int i = 0; i < list->childCount(); ++i)
      if (auto* row = list->GetChild(i)->GetComponent<LeaderboardEntryPrefab>();
          row && row->gameObject()->activeSelf() && !row->gameObject()->destroyRequested())
        rows.push_back(row);
    return rows;
  }
  static std::string Medal(const LeaderboardEntryPrefab* row) {
    // The names are joined, so two medals lit at once would read 1st2nd and fail the comparison
    // instead of passing unnoticed.
    std::string shown;
    if (row->firstPlaceSymbol->activeSelf()) shown += "1st";
    if (row->secondPlaceSymbol->activeSelf()) shown += "2nd";
    if (row->thirdPlaceSymbol->activeSelf()) shown += "3rd";
    return shown;
  }

  engine::Transform* canvas = nullptr;
};

TEST_F(LeaderboardScreenTest, EveryTeamHasARowBestFirstWithItsMedalRankFlagAndGoals) {
  LoadThisMonth({{"Spain", 12345}, {"Brazil", 1234}, {"Costa Rica", 999}, {"Peru", 7}});
  LeaderboardPrefabController* screen = Open();
  std::vector<LeaderboardEntryPrefab*> rows = Rows(screen);
  // Teams without goals have rows as well: four have scored here, and 44 rows are expected.
  ASSERT_EQ(rows.size(), 44u);
  EXPECT_FALSE(screen->internetNeededForLeaderboardParticipationPrefab->activeSelf());
  struct Expected {
    const char* team;
    const char* rank;
    const char* goals;
    const char* medal;
  };
  const Expected top[] = {{"Spain", "1", "12.3K", "1st"},
                          {"Brazil", "2", "1.23K", "2nd"},
                          {"Costa Rica", "3", "999", "3rd"},
                          {"Peru", "4", "7", ""}};
  for (size_t i = 0; i < 4; ++i) {
    const TeamFlags::WcCountry* team = TeamFlags::GetWcCountry(top[i].team);
    EXPECT_EQ(rows[i]->wcCountry, top[i].team);
    EXPECT_EQ(rows[i]->rankText->text(), top[i].rank);
    EXPECT_EQ(rows[i]->scoreText->text(), top[i].goals);
    EXPECT_EQ(Medal(rows[i]), top[i].medal) << top[i].team;
    EXPECT_EQ(rows[i]->flagImage->sprite(), team->Flag);
    EXPECT_TRUE(team->Flag) << "the flags are shipped";
    // The table points back to the row that shows the team, so the link has to hold in both
    // directions.
    EXPECT_EQ(team->LeaderboardEntryPrefab.get(), rows[i]);
  }
  for (size_t i = 4; i < rows.size(); ++i) EXPECT_EQ(Medal(rows[i]), "") << rows[i]->wcCountry;
  // The shared list itself now stands in this order.
  EXPECT_EQ(TeamFlags::countries()[0].Name, "Spain");
  EXPECT_EQ(TeamFlags::countries()[3].Name, "Peru");
}

TEST_F(LeaderboardScreenTest, TheListScrollsToItsLastRow) {
  LoadThisMonth({{"Spain", 3}});
  LeaderboardPrefabController* screen = Open();
  auto* scroll = screen->GetComponentInChildren<engine::ScrollRect>();
  ASSERT_TRUE(scroll);
  // Both rectangles are in world space, so they can be compared directly. The half unit of slack
  // absorbs rounding at the edges.
  engine::Rect view = engine::RectTransform::Of(scroll->gameObject())->worldRect();
  auto inView = [&](LeaderboardEntryPrefab* row) {
    engine::Rect r = engine::RectTransform::Of(row->gameObject())->worldRect();
    return r.y >= view.y - 0.5f && r.y + r.height <= view.y + view.height + 0.5f;
  };
  std::vector<LeaderboardEntryPrefab*> rows = Rows(screen);
  EXPECT_TRUE(inView(rows.front()));
  EXPECT_FALSE(inView(rows.back()));
  // A vertical position of 0 is the bottom of the list. The frame lets the layout move the rows
  // before they are measured again.
  scroll->setNormalizedPosition({0, 0});
  Frames(1);
  EXPECT_FALSE(inView(rows.front()));
  EXPECT_TRUE(inView(rows.back()));
}

TEST_F(LeaderboardScreenTest, WithoutGoalsTheNoticeShowsInsteadOfRows) {
  // No goals were loaded, so the screen takes its early way out: a notice and a log line, no rows,
  // and the shared list left in its first order.
  LeaderboardPrefabController* screen = Open();
  EXPECT_TRUE(Rows(screen).empty());
  EXPECT_TRUE(screen->internetNeededForLeaderboardParticipationPrefab->activeSelf());
  EXPECT_TRUE(log.Contains("No internet connection"));
  EXPECT_EQ(TeamFlags::countries()[0].Name, "Argentina") << "nothing sorted";
}

TEST_F(LeaderboardScreenTest, ShownAgainTheScreenIsRebuiltFromTheTable) {
  LoadThisMonth({{"Ghana", 3}});
  LeaderboardPrefabController* screen = Open();
  // Holds the row without keeping it alive, so it can show below that the rebuild really destroyed
  // it.
  engine::Ref<LeaderboardEntryPrefab> first(TeamFlags::GetWcCountry("Ghana")->LeaderboardEntryPrefab);
  // A later reload does not reach the open screen.
  TeamFlags::GetWcCountry("Ghana")->Goals = 8;
  // A row copies its text when it is filled and does not watch the table, so it still shows 3
  // after the count became 8.
  EXPECT_EQ(first->scoreText->text(), "3");
  // Switching the object off and on triggers the rebuild. The frame after it lets the old rows
  // disappear.
  screen->gameObject()->SetActive(false);
  screen->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_FALSE(first) << "the earlier rows are gone";
  ASSERT_EQ(Rows(screen).size(), 44u);
  EXPECT_EQ(TeamFlags::GetWcCountry("Ghana")->LeaderboardEntryPrefab->scoreText->text(), "8");
}

TEST_F(LeaderboardScreenTest, ARowWithoutATeamShowsThePlayersOwn) {
  LoadThisMonth({{"Wales", 40}, {"Peru", 2}});
  LeaderboardPrefabController* screen = Open();
  for (const char* playerTeam : {"Peru", "Narnia"}) {
    // Set before the row is activated, because that is when the row looks up the player's team. No
    // frame is needed before its texts are read.
    MatchServices::Get().TeamName = playerTeam;
    LeaderboardEntryPrefab* row = engine::Instantiate(screen->copyPrefab.get(), canvas);
    row->gameObject()->SetActive(true);
    if (std::string(playerTeam) == "Peru") {
      EXPECT_EQ(row->rankText->text(), "2");
      EXPECT_EQ(row->scoreText->text(), "2");
      EXPECT_EQ(Medal(row), "2nd");
    } else {
      // An unknown team name is logged and leaves the texts empty; it must not crash or show
      // another team's numbers.
      EXPECT_TRUE(log.Contains("Cannot find country for Narnia"));
      EXPECT_EQ(row->rankText->text(), "");
    }
  }
}

TEST_F(LeaderboardScreenTest, ItClosesFromItsButton) {
  LoadThisMonth({{"Ghana", 3}});
  LeaderboardPrefabController* screen = Open();
  // Taken before the click, since the screen pointer is no longer valid once the button has
  // destroyed the object.
  engine::Ref<engine::GameObject> object(screen->gameObject());
  engine::GameObject* close = engine::GameObject::Find("Canvas/Leaderboard/Leaderboard Panel/Close Button");
  ASSERT_TRUE(close);
  close->GetComponent<engine::Button>()->onClick.Invoke();
  Frames(1);
  EXPECT_FALSE(object);
}

class LeaderboardMenuTest : public MenuTest {
 protected:
  Mainmenu* MenuWithRecord(UserDataInfo stored = SampleRecord()) {
    // The record is written first, so that the holder and the menu created after it find it.
    Doredazi::Utils::FileSerializer::Save(stored);
    Manager(Status::Success);
    RecordHolder();
    return OpenMenu();
  }
};

// The menu's button opens the country leaderboard; the teams then stand in
// its order, and the team picker steps on from the team it shows.
TEST_F(LeaderboardMenuTest, TheButtonOpensTheScreenAndThePickerFollowsTheNewOrder) {
  Mainmenu* menu = MenuWithRecord();  // Brazil
  LoadThisMonth({{"Spain", 9}, {"Brazil", 5}, {"Wales", 2}});
  engine::GameObject* button = engine::GameObject::Find("Canvas/Leaderboard");
  ASSERT_TRUE(button);
  button->GetComponent<engine::Button>()->onClick.Invoke();
  Frames(1);
  auto* screen = engine::FindObjectOfType<LeaderboardPrefabController>();
  ASSERT_TRUE(screen);
  // Opening the screen has sorted the list to Spain, Brazil, Wales. From Brazil one step on is
  // Wales, and two steps back from there pass Brazil and reach Spain.
  EXPECT_EQ(TeamFlags::countries()[1].Name, "Brazil");
  EXPECT_EQ(platform::GameServices::LeaderboardViews(), 1);
  menu->NextTeam();
  EXPECT_EQ(menu->TeamName->text(), "Wales") << "the team after Brazil in the order shown";
  // A step of the picker is also saved to the record, not just shown.
  EXPECT_EQ(Saved().teamIconName, "Wales");
  menu->PrevTeam();
  menu->PrevTeam();
  EXPECT_EQ(menu->TeamName->text(), "Spain");
}

TEST_F(LeaderboardMenuTest, OfflineTheButtonShowsTheNotice) {
  MenuWithRecord();
  // Changed after the menu is open, so the button has to check the connection at the click.
  engine::Application::Facts().internetReachability = engine::NetworkReachability::NotReachable;
  engine::GameObject::Find("Canvas/Leaderboard")->GetComponent<engine::Button>()->onClick.Invoke();
  Frames(1);
  EXPECT_FALSE(engine::FindObjectOfType<LeaderboardPrefabController>());
  EXPECT_TRUE(engine::GameObject::Find("Canvas/NoInternet"));
}

// A month nobody scored in has no winner.
TEST_F(LeaderboardMenuTest, TheWinnerPanelNeedsGoalsLastMonth) {
  const engine::DateTime now = StandardModule::VxGameManager::GetUtcNow();
  for (int winnerGoals : {0, 31}) {
    SCOPED_TRACE(winnerGoals);
    UserDataInfo stored = SampleRecord();
    // Dated one month back, so the menu finds that a new season has begun since the last visit.
    stored.lastSeasonTime = now.AddMonths(-1).ticks;
    Doredazi::Utils::FileSerializer::Save(stored);
    // The first round creates the manager and the record holder, and the second reuses them.
    // Initialize then has to read the newly saved record again, or the second round would see the
    // stamp left by the first.
    if (!UserData::Instance()) {
      Manager(Status::Success);
      RecordHolder();
    }
    UserData::Instance()->Initialize();
    ResetTeamTable();
    int rank = 1;
    // Ranks follow the list's order after the reset, so Argentina is first in both rounds and just
    // its goals differ, 0 and then 31.
    for (auto& team : TeamFlags::countries()) team.LastMonthRank = rank++;
    TeamFlags::countries()[0].LastMonthGoals = winnerGoals;
    Mainmenu* menu = OpenMenu();
    Frames(1);
    EXPECT_EQ(menu->leaderboardWinnerPopup->gameObject()->activeSelf(), winnerGoals > 0);
    // The stamp moves on even without a winner, so an empty month is not checked again at each
    // opening of the menu.
    EXPECT_GT(Saved().lastSeasonTime, now.AddMonths(-1).ticks) << "stamped either way";
    if (winnerGoals > 0) {
      EXPECT_EQ(menu->leaderboardWinnerPopup->countryName->text(), "Argentina");
      EXPECT_EQ(menu->leaderboardWinnerPopup->goalCount->text(), "31");
      EXPECT_EQ(menu->leaderboardWinnerPopup->countryFlag->sprite(), TeamFlags::countries()[0].Flag);
      // The expected text comes from the same function the game offers, so the test checks the
      // month chosen and not the wording.
      EXPECT_EQ(menu->leaderboardWinnerPopup->monthYear->text(),
                LeaderboardWinner::LastMonthText(engine::DateTime::Now()));
    }
  }
}

}  // namespace
}  // namespace menu_test

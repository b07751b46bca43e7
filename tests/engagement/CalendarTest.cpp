/*
 * Drives the daily challenge calendar through its screen and its storage class, with the date
 * fixed at 18 September 2024 unless a test moves it. Medals are saved first, one slot per day of a
 * month; Open then builds the screen from its template, which reads them, lays out the month and
 * selects a day. Tests call the screen's handlers and compare cells, labels and buttons, while a
 * recorder keeps the calls that reach the game. GameSettings and DailyChallengeController are
 * shared instances, so the fixture resets both before and after each test. The tests without a
 * screen check day keys, tournament runs, rank distances, solution files and settings loading.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EngagementFixture.h"
#include "engagement/daily/DailyChallengeController.h"
#include "engagement/daily/GameSettings.h"
#include "engagement/daily/calendar/CalendarIOManager.h"
#include "engagement/daily/calendar/CalendarLayoutView.h"
#include "engagement/daily/calendar/CalendarProgressBar.h"
#include "engagement/daily/calendar/CalendarScreen.h"
#include "engagement/daily/calendar/SolutionAsset.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"

namespace engagement_test {
namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using Standardmodules::VxDailyChallenge::DailyChallengeController;
using Standardmodules::VxDailyChallenge::GameSettings;
using Standardmodules::VxDailyChallenge::IDailyChallengeCallbacks;
using namespace Standardmodules::VxDailyChallenge::Calendar;

// Records the calls that reach the game as text, in order. The first word tells a first showing
// from a repeated one, so a repeat with no progress reads "again " with its trailing space.
struct DayChooser : IDailyChallengeCallbacks {
  std::vector<std::string> seen;
  void ShowDailyChallenge(bool first, const std::string& progress) override {
    seen.push_back((first ? "first " : "again ") + progress);
  }
  void DailyChallengeProgressUpdated(const std::string&) override {}
  void OnPlayClicked() override { seen.push_back("play"); }
  void OnCheckClicked() override { seen.push_back("check"); }
  void OnCloseClicked() override { seen.push_back("close"); }
};

class CalendarTest : public EngagementTest {
 protected:
  CalendarTest() {
    DailyChallengeController::ResetInstance();
    GameSettings::Reload();
    // With no offset the local date is the UTC date that Today sets.
    clock->SetLocalOffsetTicks(0);
    Today(2024, 9, 18);
    GameSettings& settings = GameSettings::Instance();
    settings.startDay = 5;
    settings.startMonth = 1;
    settings.startYear = 2024;
    // Medals needed in one month for each of the three ranks.
    settings.calendarRankLevelUp = {10, 20, 28};
    // Zeros stand for no chosen game day, so the screen makes its own selection.
    settings.SetGameDay(0, 0, 0);
    game = std::make_shared<DayChooser>();
    // Must follow ResetInstance, because the callbacks belong to the new instance.
    DailyChallengeController::instance().callbacks = game;
  }
  ~CalendarTest() override {
    DailyChallengeController::ResetInstance();
    GameSettings::Reload();
  }
  // Noon keeps the date twelve hours away from a change on either side.
  void Today(int year, int month, int day) { clock->SetUtcTicks(DateTime(year, month, day, 12, 0, 0).ticks); }
  // Days count from 1 and slots from 0, so a day of 0 would index outside the array. Days left out
  // are passed as not won, so name all of a month's days in one call.
  static void Won(int month, int year, std::initializer_list<int> days) {
    CalendarIOManager::Ranking ranking{};
    for (int d : days) ranking[static_cast<size_t>(d - 1)] = 1;
    CalendarIOManager().SaveMonthRanking(month, year, ranking);
  }
  // The calendar as a game opens it, after its first frame.
  CalendarScreen& Open() {
    auto* canvas = engine::Canvas::Create("Canvas");
    auto calendar = engine::Resources::Load<engine::GameObjectTemplate>(CalendarScreen::TemplatePath);
    EXPECT_TRUE(calendar);
    root = calendar->Instantiate(canvas->transform());
    Frames(1);
    // The reference is good only until root is destroyed, which the screen's own close, play and
    // check handlers also bring about.
    return *root->GetComponentInChildren<CalendarScreen>();
  }
  CalendarLayoutView& View(CalendarScreen& screen) { return *dynamic_cast<CalendarLayoutView*>(screen.view.get()); }
  // Day numbers by cell, 0 for a hidden cell.
  std::vector<int> Grid(CalendarScreen& screen) {
    std::vector<int> days;
    for (int cell = 0; cell < AbstractCalendarView::kCells; ++cell)
      days.push_back(View(screen).cellObjects[static_cast<size_t>(cell)]->activeSelf() ? screen.view->CellViewGetDate(cell)
                                                                                        : 0);
    return days;
  }
  // The screen remembers its selection as a cell index, so the day has to be looked up from the
  // cell.
  int SelectedDay(CalendarScreen& screen) { return screen.view->CellViewGetDate(screen.prevClickCellIndex); }

  std::shared_ptr<DayChooser> game;
  engine::Ref<engine::GameObject> root;
};

TEST_F(CalendarTest, DayKeysPadIndexAndMonthBelow9) {
  // The day index counts from 0, and it and the month get a leading zero only below 9. Index 8 in
  // month 8 gives 08, 08, 2024, while index 9 in month 9 gives 9, 9, 2024, which is one string of
  // six digits.
  struct Case {
    int dayIndex, month, year;
    const char* key;
  } cases[] = {{0, 3, 2024, "00032024"}, {9, 9, 2024, "992024"}, {8, 8, 2024, "08082024"},
               {30, 12, 2023, "30122023"}, {9, 10, 2019, "9102019"}, {0, 9, 2024, "0092024"}};
  for (const Case& c : cases) EXPECT_EQ(CalendarIOManager::DayKey(c.dayIndex, c.month, c.year), c.key);
}

TEST_F(CalendarTest, TheGridPlacesThe1stByItsWeekdayOnA42CellGrid) {
  struct Case {
    int month, year;
    int shift;  // Monday 1 ... Saturday 6, Sunday 7
    int days;
  } cases[] = {
      {9, 2024, 7, 30},   // Sunday
      {1, 2024, 1, 31},   // Monday
      {10, 2024, 2, 31},  // Tuesday
      {5, 2024, 3, 31},   // Wednesday
      {2, 2024, 4, 29},   // Thursday, a leap February
      {3, 2024, 5, 31},   // Friday
      {6, 2024, 6, 30},   // Saturday
      {2, 2025, 6, 28},   // Saturday, a February of 28 days
      {3, 2025, 6, 31},   // Saturday with 31 days: the last cell used is 36
  };
  // Moves today into the latest month of the table, so none of the months shown lies in the
  // future.
  Today(2025, 3, 20);
  CalendarScreen& screen = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
    EXPECT_EQ(CalendarScreen::CellBaseShift(c.month, c.year), c.shift);
    // The shown month is changed through the fields; the cells follow only at Refresh.
    screen.currentMonth = c.month;
    screen.currentYear = c.year;
    screen.Refresh();
    EXPECT_EQ(screen.cellBaseShift, c.shift);
    std::vector<int> expected(AbstractCalendarView::kCells, 0);
    // The shift is the cell of the 1st. September 2024 has shift 7, so the 1st is in cell 7 and
    // the 30th in cell 7 + 30 - 1 = 36. As the shift is at least 1, cell 0 stays hidden.
    for (int day = 1; day <= c.days; ++day) expected[static_cast<size_t>(c.shift + day - 1)] = day;
    EXPECT_EQ(Grid(screen), expected);
  }
}

TEST_F(CalendarTest, DaysArePlayableFromTheStartDateUpToToday) {
  CalendarScreen& screen = Open();  // September 2024, today the 18th
  struct Case {
    int month, year, day;
    bool playable;
  } cases[] = {
      {9, 2024, 1, true},    {9, 2024, 17, true},  {9, 2024, 18, true},  {9, 2024, 19, false},
      {9, 2024, 30, false},  {1, 2024, 5, true},   {1, 2024, 31, true},
      {1, 2024, 4, true},    // before the start date, but in an earlier month of this year
      {12, 2023, 10, true},  // before the start date, in an earlier year
      {10, 2024, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.month) + "/" + std::to_string(c.year));
    screen.currentMonth = c.month;
    screen.currentYear = c.year;
    // IsPlayable goes by the month and year fields alone, so no Refresh is needed between cases.
    EXPECT_EQ(screen.IsPlayable(c.day), c.playable);
  }
  screen.currentMonth = 9;
  screen.currentYear = 2024;
  // The loop above left the fields on another month without redrawing, so the cells have to be
  // brought in line before they are counted.
  screen.Refresh();
  int playable = 0;
  for (int cell = 0; cell < AbstractCalendarView::kCells; ++cell) playable += screen.view->CellViewIsActiveCell(cell);
  // The 1st to the 18th; the start date is in January and cuts nothing off this month.
  EXPECT_EQ(playable, 18);
}

TEST_F(CalendarTest, TheLastPlayableDayWithoutAMedalIsSelected) {
  struct Case {
    const char* name;
    std::vector<int> won;
    // The choice walks back from today past won days: with 16, 17 and 18 won it stops at 15. When
    // no open day is left it falls back to the last playable one.
    int selected;
  } cases[] = {
      {"nothing won: today", {}, 18},
      {"today won: the day before", {18}, 17},
      {"the last days won: the latest open one", {16, 17, 18}, 15},
      {"every playable day won: the last playable", {1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                      10, 11, 12, 13, 14, 15, 16, 17, 18},
       18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    CalendarIOManager::Ranking ranking{};
    for (int d : c.won) ranking[static_cast<size_t>(d - 1)] = 1;
    CalendarIOManager().SaveMonthRanking(9, 2024, ranking);
    // The screen of the case before must go first. On the first pass root is still empty.
    if (root) engine::Object::Destroy(root.get());
    CalendarScreen& screen = Open();
    EXPECT_EQ(SelectedDay(screen), c.selected);
    // Selecting a day also stores it as the game day, which is how the choice reaches the rest of
    // the game.
    EXPECT_EQ(GameSettings::Instance().calendarGameDay, c.selected);
    for (int d : c.won) EXPECT_TRUE(View(screen).cellViews[static_cast<size_t>(screen.cellBaseShift + d - 1)]->medal->activeSelf());
  }
}

TEST_F(CalendarTest, AWonGameDayPlaysTheGoldMedalAndIsCleared) {
  Won(9, 2024, {10});
  // The state after a game of the 10th has been won: the medal is saved and the day is still
  // marked as the one played.
  GameSettings::Instance().SetGameDay(10, 9, 2024);
  CalendarScreen& screen = Open();
  EXPECT_EQ(GameSettings::Instance().calendarGameDay, 18) << "cleared, then the selection took it";
  // The 10th is nine cells after the 1st.
  CellView* tenth = View(screen).cellViews[static_cast<size_t>(screen.cellBaseShift + 9)].get();
  EXPECT_TRUE(tenth->medal->activeSelf());
  // One frame has run in Open, so the animation has begun but is not over.
  EXPECT_LT(tenth->medal->transform()->localScale().x, 1.0f) << "growing in";
  Seconds(1);
  EXPECT_FLOAT_EQ(tenth->medal->transform()->localScale().x, 1.0f);

  // A game day that is not won plays nothing and stays.
  PlayerPrefs::DeleteAll();
  engine::Object::Destroy(root.get());
  GameSettings::Instance().SetGameDay(3, 8, 2024);
  Open();
  EXPECT_EQ(GameSettings::Instance().calendarGameDay, 18);
}

TEST_F(CalendarTest, ArrowsStepBetweenTheStartMonthAndThisMonth) {
  CalendarScreen& screen = Open();
  EXPECT_TRUE(View(screen).previousArrow->activeSelf());
  // The calendar opens on the current month, so there is nothing to step forward to.
  EXPECT_FALSE(View(screen).nextArrow->activeSelf());
  std::vector<int> months;
  std::vector<int> raised;
  // The event is static and the handler refers to a local vector, so it must be removed before the
  // test returns.
  auto token = CalendarScreen::onDateChanged().Add([&](int month, int) { raised.push_back(month); });
  // The arrow disappears on reaching January, the start month, and that ends the loop.
  while (View(screen).previousArrow->activeSelf()) {
    screen.OnPreviousMonth();
    months.push_back(screen.currentMonth);
  }
  CalendarScreen::onDateChanged().Remove(token);
  EXPECT_EQ(months, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(raised, months);
  EXPECT_TRUE(View(screen).nextArrow->activeSelf());
  EXPECT_TRUE(View(screen).monthTitle->text() == "January 2024");
  // Across a year's end.
  screen.currentMonth = 1;
  screen.currentYear = 2025;
  // Stepping back from month 1 has to change the year too, and stepping forward again has to undo
  // both.
  screen.OnPreviousMonth();
  EXPECT_EQ(screen.currentMonth, 12);
  EXPECT_EQ(screen.currentYear, 2024);
  screen.OnNextMonth();
  EXPECT_EQ(screen.currentMonth, 1);
  EXPECT_EQ(screen.currentYear, 2025);
}

TEST_F(CalendarTest, TappingADayChoosesItAndItsButtons) {
  Won(9, 2024, {10});
  CalendarScreen& screen = Open();
  // A day's cell is the shift plus the day less one: with September's shift of 7 these are cells
  // 16, 18 and 26.
  const int tenth = screen.cellBaseShift + 9, twelfth = screen.cellBaseShift + 11, twentieth = screen.cellBaseShift + 19;
  screen.OnCellClicked(twelfth);
  EXPECT_EQ(SelectedDay(screen), 12);
  EXPECT_TRUE(screen.playButton->activeSelf());
  EXPECT_FALSE(screen.checkButton->activeSelf());
  EXPECT_TRUE(screen.unSolvedIconForSelectedDate->activeSelf());
  EXPECT_EQ(game->seen.back(), "again ");
  screen.OnCellClicked(tenth);
  EXPECT_FALSE(screen.playButton->activeSelf());
  EXPECT_TRUE(screen.checkButton->activeSelf());
  EXPECT_TRUE(screen.solvedIconForSelectedDate->activeSelf());
  // Only one cell may carry the halo, so choosing a day has to take it from the one before.
  EXPECT_FALSE(View(screen).cellViews[static_cast<size_t>(twelfth)]->halo->activeSelf());
  EXPECT_TRUE(View(screen).cellViews[static_cast<size_t>(tenth)]->halo->activeSelf());
  EXPECT_EQ(GameSettings::Instance().calendarGameDay, 10);
  // An ignored tap must leave both the selection and the game's record as they were, so the length
  // is kept for comparison.
  const size_t before = game->seen.size();
  screen.OnCellClicked(twentieth);  // not playable yet
  EXPECT_EQ(SelectedDay(screen), 10);
  EXPECT_EQ(game->seen.size(), before);
  screen.allowCheckButton = false;
  screen.OnCellClicked(tenth);
  EXPECT_TRUE(screen.playButton->activeSelf()) << "without the check button a won day plays again";
  // The tuple is in the order day, month, year.
  EXPECT_EQ(DailyChallengeController::instance().GetCurrentDailyChallengeDate(), std::make_tuple(10, 9, 2024));
}

TEST_F(CalendarTest, PlayCheckAndCloseGoToTheGameAndCloseTheCalendar) {
  for (auto [handler, seen] : {std::pair{&CalendarScreen::OnPlayClicked, "play"},
                               {&CalendarScreen::OnCheckClicked, "check"},
                               {&CalendarScreen::OnCloseClicked, "close"}}) {
    // Each handler closes the calendar, so each one gets a new screen.
    CalendarScreen& screen = Open();
    (screen.*handler)();
    // The reference turns empty once the destroyed object is gone, which is checked after a frame.
    Frames(1);
    EXPECT_FALSE(root) << seen;
    EXPECT_EQ(game->seen.back(), seen);
  }
}

TEST_F(CalendarTest, TheTournamentIsTheRunOfMonthsWithMedals) {
  struct Case {
    const char* name;
    // The run begins at the first month with a ranking, counted from October 2019, and ends at the
    // first month without one. March, April and June therefore give March and April only.
    std::vector<std::pair<int, int>> months;  // month, year with a ranking
    int nowMonth, nowYear;
    std::vector<int> expected;  // months in the tournament
  } cases[] = {
      {"none", {}, 9, 2024, {}},
      {"from the first, up to a gap", {{3, 2024}, {4, 2024}, {6, 2024}}, 9, 2024, {3, 4}},
      {"across a year", {{11, 2023}, {12, 2023}, {1, 2024}}, 9, 2024, {11, 12, 1}},
      {"from October 2019", {{10, 2019}, {11, 2019}}, 9, 2024, {10, 11}},
      {"earlier months do not count", {{9, 2019}}, 9, 2024, {}},
      {"bounded by this month", {{9, 2024}, {10, 2024}}, 9, 2024, {9}},
      {"a month before October 2019 ends it", {{3, 2024}}, 5, 2019, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    // Two medals in every month, which is the earn value expected below.
    for (auto [month, year] : c.months) Won(month, year, {1, 2});
    std::vector<int> months;
    for (const CalendarMonthData& m : CalendarIOManager().InitTournament(c.nowMonth, c.nowYear)) {
      months.push_back(m.month);
      EXPECT_EQ(m.earn, 2);
      EXPECT_EQ(m.total, DateTime::DaysInMonth(m.year, m.month));
    }
    EXPECT_EQ(months, c.expected);
  }
}

TEST_F(CalendarTest, MedalsToTheNextRank) {
  // Thresholds are multiplied by the number of months. 25 medals over 2 months have passed 20 and
  // need 40, so 15 are missing; 60 over 3 months have just reached 60 and need 84, so 24. A
  // threshold that is met counts as passed, and past the last one nothing is missing.
  struct Case {
    int earn, monthCount, missing;
  } cases[] = {{0, 1, 10}, {9, 1, 1}, {10, 1, 10}, {27, 1, 1}, {28, 1, 0}, {31, 1, 0}, {25, 2, 15}, {60, 3, 24}};
  for (const Case& c : cases)
    EXPECT_EQ(CalendarIOManager::MedalToNextType(c.earn, c.monthCount), c.missing) << c.earn << " of " << c.monthCount;
  // The fields are year, month, medals and days. August appears twice on purpose.
  std::vector<CalendarMonthData> data{{2024, 8, 7, 31}, {2024, 9, 3, 30}, {2024, 8, 12, 31}};
  CalendarInfoData august = CalendarIOManager::GetMonthRankingData(8, 2024, data);
  EXPECT_EQ(august.earn, 12) << "the last entry of the month";
  EXPECT_EQ(august.needToNext, 8);
  // A month without an entry gives zeros instead of an error.
  EXPECT_EQ(CalendarIOManager::GetMonthRankingData(1, 2024, data).total, 0);
  // Here both August entries count: 7 + 3 + 12 medals out of 31 + 30 + 31 days. Three entries put
  // the first threshold at 30, which is 8 away from 22.
  CalendarInfoData all = CalendarIOManager::GetGlobalRankingData(data);
  EXPECT_EQ(all.earn, 22);
  EXPECT_EQ(all.total, 92);
  EXPECT_EQ(all.needToNext, 8);
}

TEST_F(CalendarTest, TheNameEditorTakesLettersAndDigitsOnly) {
  struct Case {
    const char* name;
    bool saved;
  } cases[] = {{"Striker9", true}, {"", true}, {"Kel Vara", false}, {"Zoë", false}, {"goal!", false},
               {"ABCxyz0123456789", true}};
  CalendarScreen& screen = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A known name is stored first, so a refused one can be seen to have changed nothing.
    PlayerPrefs::SetString("Name", "before");
    screen.OnEditName();
    // An accepted name closes the editor. A refused one leaves it open with the hint showing.
    EXPECT_TRUE(screen.nameEditor->activeSelf());
    screen.editName->setText(c.name);
    screen.OnSaveName();
    EXPECT_EQ(PlayerPrefs::GetString("Name"), c.saved ? c.name : "before");
    EXPECT_EQ(screen.nameEditor->activeSelf(), !c.saved);
    EXPECT_EQ(screen.nameHint->gameObject()->activeSelf(), !c.saved);
    // Closes the editor after a refusal, so the next case starts from the same state.
    screen.OnCancelName();
  }
  PlayerPrefs::SetString("Name", "");
  screen.Refresh();
  EXPECT_EQ(View(screen).rankingName->text(), engine::SystemInfo::deviceName()) << "no name: the device's";
}

TEST_F(CalendarTest, TheCollectionShowsUpToSixMonths) {
  // Two months more than the collection has room for. The surplus is logged as a range error and
  // the earliest six are shown.
  for (int month = 1; month <= 8; ++month) Won(month, 2024, {1});
  CalendarScreen& screen = Open();
  screen.OnCollection();
  EXPECT_TRUE(screen.collectionView->activeSelf());
  EXPECT_TRUE(log.Contains("range error."));
  std::vector<std::string> shown;
  for (const auto& slot : screen.collection->slots)
    if (slot.monthText->gameObject()->activeSelf()) shown.push_back(slot.monthText->text());
  EXPECT_EQ(shown, (std::vector<std::string>{"JAN 2024", "FEB 2024", "MAR 2024", "APR 2024", "MAY 2024", "JUN 2024"}));
  screen.OnReturnToCalendar();
  EXPECT_FALSE(screen.collectionView->activeSelf());
}

TEST_F(CalendarTest, TheProgressBarFollowsTheShownMonth) {
  Won(9, 2024, {1, 2, 3});
  Won(8, 2024, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                28, 29, 30, 31});
  CalendarScreen& screen = Open();
  CalendarProgressBar* bar = engine::FindObjectOfType<CalendarProgressBar>();
  ASSERT_TRUE(bar);
  // The last milestone is the length of the shown month, so it is 30 here and becomes 31 after the
  // step to August.
  EXPECT_EQ(bar->highest, 30) << "the last-day milestone of September";
  EXPECT_EQ(bar->completed, 3);
  EXPECT_EQ(bar->text->text(), "3/30");
  // 3 of 30 fills a tenth of the bar.
  EXPECT_FLOAT_EQ(bar->fill->sizeDelta().x, 3.0f / 30 * bar->barWidth);
  ASSERT_EQ(bar->markers.size(), 4u);
  const engine::Rect area = bar->background->worldRect();
  // Markers sit at their day's share of the width: the first, at day 7, is 7/30 along, and the
  // last is at the right edge.
  EXPECT_NEAR(bar->markers[0]->transform()->position().x - area.x, 7.0f / 30 * area.width, 0.5f);
  EXPECT_NEAR(bar->markers[3]->transform()->position().x - area.x, area.width, 0.5f);
  EXPECT_EQ(bar->markers[3]->dayText->text(), "30");
  screen.OnPreviousMonth();
  EXPECT_EQ(bar->text->text(), "31/31");
  EXPECT_FLOAT_EQ(bar->fill->sizeDelta().x, bar->barWidth);
  // Changing the month must move the existing markers; creating them again would give eight.
  EXPECT_EQ(bar->markers.size(), 4u) << "made once";
}

TEST_F(CalendarTest, ATournamentListsTheMonthsWonDays) {
  Won(9, 2024, {4, 10});
  CalendarScreen& screen = Open();
  screen.OnTournamentTab();
  CalendarLayoutView& view = View(screen);
  EXPECT_TRUE(view.tournamentPanel->activeSelf());
  EXPECT_FALSE(view.rankingPanel->activeSelf());
  EXPECT_EQ(view.tournamentManager->headLine->text(), "SEPTEMBER 2024");
  std::vector<std::string> lines;
  // Line objects may exist without being in use, so only the active ones are read.
  for (const auto& line : view.tournamentManager->lines)
    if (line->gameObject()->activeSelf()) lines.push_back(line->firstText->text());
  EXPECT_EQ(lines, (std::vector<std::string>{"Sep 4", "Sep 10"}));
  // The selected day is the 18th, which has no medal; choosing the won 10th below turns the label
  // into Replay.
  EXPECT_EQ(view.tournamentManager->playButton->label->text(), "Play");
  screen.OnCellClicked(screen.cellBaseShift + 9);
  EXPECT_EQ(view.tournamentManager->playButton->label->text(), "Replay");
  // The back button must bring the ranking panel back, with the month's 2 medals out of 30 days.
  view.tournamentManager->backButton->button->onClick.Invoke();
  EXPECT_TRUE(view.rankingPanel->activeSelf());
  EXPECT_EQ(view.rankingProgress->text(), "2/30");
}

TEST_F(CalendarTest, SolutionsComeInPairsOfLinesWithoutTheirLastCharacter) {
  SolutionAsset asset("AK,\nQQ,\n72;\n33;\n");
  EXPECT_EQ(asset.lines().size(), 4u);
  // The choice is random, so repeated draws make a wrongly formed pair likely to show up.
  for (int i = 0; i < 20; ++i) {
    auto pair = asset.RandomSolution();
    ASSERT_TRUE(pair);
    EXPECT_TRUE((*pair == std::pair<std::string, std::string>{"AK", "QQ"}) ||
                (*pair == std::pair<std::string, std::string>{"72", "33"}));
  }
  // A single line cannot form a pair, so the result is empty.
  EXPECT_FALSE(SolutionAsset("one line").RandomSolution());
  EXPECT_FALSE(SolutionAsset::Load(""));
  EXPECT_FALSE(SolutionAsset::Load("Data/none"));
}

TEST_F(CalendarTest, AMissingSettingsAssetIsAnError) {
  engine::Application::Facts().assetsPath = (dataDir / "empty").string();
  std::filesystem::create_directories(dataDir / "empty");
  // Reload drops the settings already held, so the new assets path is looked at.
  GameSettings::Reload();
  EXPECT_TRUE(GameSettings::Instance().calendarRankLevelUp.empty());
  EXPECT_TRUE(log.Contains("Asset can't found"));
  engine::Application::Facts().assetsPath = (dataDir / "shipped").string();
  std::filesystem::create_directories(dataDir / "shipped");
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Reload.
  std::ofstream(dataDir / "shipped" / "GameSettings.json") << R"({"calendarRankLevelUp": [5], "startYear": 2022})";
  GameSettings::Reload();
  EXPECT_EQ(GameSettings::Instance().calendarRankLevelUp, std::vector<int>{5});
  EXPECT_EQ(GameSettings::Instance().startYear, 2022);
}

}  // namespace
}  // namespace engagement_test

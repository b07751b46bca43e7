/*
 * Drives the calendar for one shown month: Start picks the current month, and Refresh loads its
 * medals and redraws grid, arrows and panels. The view also holds state that is read back, since
 * Refresh marks cells as playable and later steps ask it which cells are active and which day they
 * carry. The handlers share currentMonth, currentYear, medalRanking and prevClickCellIndex, so a
 * month change goes through StepMonth, which drops the selection before refreshing. The selected
 * day is also kept in GameSettings, where Refresh looks for a win to animate.
 */
#include "engagement/daily/calendar/CalendarScreen.h"

#include <algorithm>
#include <string_view>

#include "engagement/daily/DailyChallengeController.h"
#include "engagement/daily/GameSettings.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"

namespace Standardmodules::VxDailyChallenge::Calendar {
namespace {

// Packs a date into one number that sorts in calendar order: 5 September 2024 becomes 20240905, so
// integer comparison is enough.
int Ordinal(int year, int month, int day) { return year * 10000 + month * 100 + day; }

// The medal of a month's earnings: the number of thresholds it passed.
engine::Color MedalColor(int earn) {
  int passed = 0;
  for (int threshold : GameSettings::Instance().calendarRankLevelUp) passed += earn >= threshold ? 1 : 0;
  static const engine::Color colors[] = {
      {0.45f, 0.5f, 0.6f, 1}, {0.8f, 0.5f, 0.25f, 1}, {0.78f, 0.8f, 0.84f, 1}, {1, 0.8f, 0.16f, 1}};
  // With thresholds 5, 10 and 20, say, earning 12 passes two and gives the third colour; the cap
  // keeps a longer threshold list inside the four colours.
  return colors[std::min(passed, 3)];
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

// A function-local static exists from the first call, so listeners can subscribe before a screen
// is created.
engine::Event<int, int>& CalendarScreen::onDateChanged() {
  static engine::Event<int, int> event;
  return event;
}

// CellOf adds day - 1 to this shift. September 2024 starts on a Sunday, so its 1st lands on cell 7
// and its 30th on cell 36; the largest possible index is 7 + 30 = 37.
int CalendarScreen::CellBaseShift(int month, int year) {
  // Monday 1 ... Saturday 6; a Sunday closes the first row, at 7.
  const int first = static_cast<int>(engine::DateTime(year, month, 1).GetDayOfWeek());
  return first == 0 ? 7 : first;
}

// An empty name passes, since it holds no character outside the set; PlayerName then falls back to
// the device's name.
bool CalendarScreen::IsValidName(const std::string& name) {
  return name.find_first_not_of(kNameCharacters) == std::string::npos;
}

std::string CalendarScreen::PlayerName() {
  std::string name = engine::PlayerPrefs::GetString("Name", "");
  return name.empty() ? engine::SystemInfo::deviceName() : name;
}

void CalendarScreen::Start() {
  isCalendarPanel = true;
  if (auto* v = view.get()) {
    v->ShowMainPanel(true);
    v->InitView();
  }
  ioManager = CalendarIOManager();
  const engine::DateTime now = DailyChallengeController::Now();
  currentMonth = now.Month();
  currentYear = now.Year();
  Refresh();
}

bool CalendarScreen::IsPlayable(int day) const {
  const GameSettings& settings = GameSettings::Instance();
  const engine::DateTime now = DailyChallengeController::Now();
  const int date = Ordinal(currentYear, currentMonth, day);
  const int start = Ordinal(settings.startYear, settings.startMonth, settings.startDay);
  const int today = Ordinal(now.Year(), now.Month(), now.Day());
  if (date == start || (date > start && date < today) || date == today) return true;
  const engine::DateTime local = engine::DateTime::Now();
  return local.Year() > currentYear || local.Month() > currentMonth;
}

void CalendarScreen::Refresh() {
  AbstractCalendarView* v = view.get();
  // Without a view or a valid month nothing is loaded and onDateChanged is not raised; the check
  // also guards the monthName index below.
  if (!v || currentMonth < 1 || currentMonth > 12) return;
  if (ioManager.HasMonthRanking(currentMonth, currentYear)) {
    medalRanking = ioManager.LoadMonthRanking(currentMonth, currentYear);
  } else {
    // A month with no stored ranking starts without medals, which also clears those of the month
    // shown before.
    medalRanking = {};
    ioManager.SaveMonthRanking(currentMonth, currentYear, medalRanking);
  }
  const engine::DateTime now = DailyChallengeController::Now();
  // The tournament is built for the present month, even while an older month is shown.
  tournamentData = ioManager.InitTournament(now.Month(), now.Year());
  v->HideAllCells();
  v->ShowMonthYear(CalendarIOManager::monthName[currentMonth - 1], currentYear);

  cellBaseShift = CellBaseShift(currentMonth, currentYear);
  const int days = engine::DateTime::DaysInMonth(currentYear, currentMonth);
  for (int day = 1; day <= days; ++day) {
    const int cell = CellOf(day);
    v->CellObjSetActive(cell, true);
    v->CellViewSetDate(cell, day);
    v->CellViewSetActiveCell(cell, IsPlayable(day));
  }

  GameSettings& settings = GameSettings::Instance();
  int selected = -1, lastPlayable = -1;
  // This second pass reads the active flags set by the first. It keeps the last playable day
  // without a medal: with days 1 to 10 playable and 9 and 10 solved, day 8 is selected. If each
  // playable day has a medal, the last playable one is taken.
  for (int day = 1; day <= days; ++day) {
    const int cell = CellOf(day);
    v->CellViewShowHalo(cell, false);
    if (!v->CellViewIsActiveCell(cell)) continue;
    const int medal = medalRanking[static_cast<size_t>(day - 1)];
    if (medal != 0) v->CellViewUpdateSprite(cell, true);
    // A win on the stored game day grows its medal in. This has to run before SelectCell below,
    // which overwrites that day.
    if (medal == 1 && settings.calendarGameDay == day && settings.calendarGameMonth == currentMonth &&
        settings.calendarGameYear == currentYear) {
      v->CellViewAnimateGoldMedal(cell);
      settings.SetGameDay(0, 0, 0);
    }
    lastPlayable = cell;
    if (medal == 0) selected = cell;
  }
  if (selected < 0) selected = lastPlayable;
  if (selected >= 0) SelectCell(selected);

  // The arrows keep StepMonth between the start month and the present one. With a start in
  // September 2024, January 2025 still allows going back because its year is later.
  const bool previous = currentYear > settings.startYear ||
                        (currentYear == settings.startYear && currentMonth > settings.startMonth);
  const bool next = currentYear < now.Year() || (currentYear == now.Year() && currentMonth < now.Month());
  v->ShowArrows(previous, next);
  ShowPanels();
  onDateChanged().Invoke(currentMonth, currentYear);
}

void CalendarScreen::ShowPanels() {
  AbstractCalendarView* v = view.get();
  if (!v) return;
  v->ShowRankingPanel(isMonthRankingPanel,
                      CalendarIOManager::GetMonthRankingData(currentMonth, currentYear, tournamentData), PlayerName());
  // No selection gives day 0, which counts as not won and never reaches the ranking index.
  const int day = prevClickCellIndex >= 0 ? v->CellViewGetDate(prevClickCellIndex) : 0;
  const bool won = day >= 1 && medalRanking[static_cast<size_t>(day - 1)] == 1;
  v->InitTournamentManager(!isMonthRankingPanel, tournamentData);
  v->InitTournamentRecord(currentMonth, currentYear, medalRanking, won);
}

void CalendarScreen::SelectCell(int cell) {
  AbstractCalendarView* v = view.get();
  if (!v) return;
  if (prevClickCellIndex >= 0) v->CellViewShowHalo(prevClickCellIndex, false);
  v->CellViewShowHalo(cell, true);
  prevClickCellIndex = cell;
  const int day = v->CellViewGetDate(cell);
  GameSettings::Instance().SetGameDay(day, currentMonth, currentYear);
  ShowSelectedDay(day);
}

void CalendarScreen::ShowSelectedDay(int day) {
  const bool won = day >= 1 && day <= 31 && medalRanking[static_cast<size_t>(day - 1)] == 1;
  SetShown(solvedIconForSelectedDate, won);
  SetShown(unSolvedIconForSelectedDate, !won);
  const bool viewActive = view && view->isActiveAndEnabled();
  // At most one of the two buttons shows: check for a won day if allowed, otherwise play, and
  // neither while the view is inactive.
  SetShown(playButton, viewActive && !(allowCheckButton && won));
  SetShown(checkButton, viewActive && allowCheckButton && won);
  if (auto* text = selectedDateText.get())
    text->setText(std::to_string(day) + " " + CalendarIOManager::monthName[currentMonth - 1] + " " +
                  std::to_string(currentYear));
}

void CalendarScreen::OnCellClicked(int cell) {
  AbstractCalendarView* v = view.get();
  if (!v || cell < 0 || cell >= AbstractCalendarView::kCells || !v->CellViewIsActiveCell(cell)) return;
  cellClickIndex = cell;
  // SelectCell comes first because ShowPanels finds the day through prevClickCellIndex.
  SelectCell(cell);
  ShowPanels();
  DailyChallengeController::instance().OnNewDateSelected(currentYear, currentMonth, v->CellViewGetDate(cell));
}

// Takes steps of one month, as the wrap tests for exactly 0 and 13: back from January 2025 gives
// month 0, then December 2024.
void CalendarScreen::StepMonth(int delta) {
  currentMonth += delta;
  if (currentMonth == 0) {
    currentMonth = 12;
    --currentYear;
  } else if (currentMonth == 13) {
    currentMonth = 1;
    ++currentYear;
  }
  // The index belongs to the old month; if the new one has no playable day, ShowPanels would still
  // treat that cell as selected.
  prevClickCellIndex = -1;
  Refresh();
}

void CalendarScreen::OnPreviousMonth() { StepMonth(-1); }

void CalendarScreen::OnNextMonth() { StepMonth(1); }

// Destroys the parent object when there is one, otherwise the screen's own, so the button handlers
// notify the controller before calling this.
void CalendarScreen::CloseCalendar() {
  engine::Transform* parent = transform()->parent();
  engine::Object::Destroy(parent ? parent->gameObject() : gameObject());
}

void CalendarScreen::OnPlayClicked() {
  DailyChallengeController::instance().OnPlayClicked();
  CloseCalendar();
}

void CalendarScreen::OnCheckClicked() {
  DailyChallengeController::instance().OnCheckClicked();
  CloseCalendar();
}

void CalendarScreen::OnCloseClicked() {
  DailyChallengeController::instance().OnCloseClicked();
  CloseCalendar();
}

void CalendarScreen::OnBackFromChallenge() {
  isCalendarPanel = true;
  if (auto* v = view.get()) v->ShowMainPanel(true);
  Refresh();
}

void CalendarScreen::OnMonthRankingTab() {
  isMonthRankingPanel = true;
  ShowPanels();
}

void CalendarScreen::OnTournamentTab() {
  isMonthRankingPanel = false;
  ShowPanels();
}

void CalendarScreen::OnMedalInfo() {
  const CalendarInfoData info = CalendarIOManager::GetMonthRankingData(currentMonth, currentYear, tournamentData);
  if (auto* text = medalPopupText.get())
    text->setText(info.needToNext > 0 ? std::to_string(info.needToNext) + " more medals to the next rank"
                                      : "You reached the highest rank!");
  SetShown(medalPopup, true);
}

void CalendarScreen::OnMedalOk() { SetShown(medalPopup, false); }

void CalendarScreen::OnEditName() {
  // Offers only the saved name for editing; the device's name is not filled in.
  if (auto* field = editName.get()) field->setText(engine::PlayerPrefs::GetString("Name", ""));
  if (auto* hint = nameHint.get()) hint->gameObject()->SetActive(false);
  SetShown(nameEditor, true);
}

void CalendarScreen::OnSaveName() {
  const std::string name = editName ? editName->text() : std::string();
  if (!IsValidName(name)) {
    if (auto* hint = nameHint.get()) hint->gameObject()->SetActive(true);
    return;
  }
  engine::PlayerPrefs::SetString("Name", name);
  SetShown(nameEditor, false);
  ShowPanels();
}

void CalendarScreen::OnCancelName() { SetShown(nameEditor, false); }

void CalendarScreen::OnCollection() {
  std::vector<CollectionData> months;
  for (const CalendarMonthData& month : tournamentData)
    months.push_back({MedalColor(month.earn), CollectionWindowScreen::MonthText(month.month, month.year)});
  if (auto* screen = collection.get()) screen->Show(months);
  SetShown(collectionView, true);
}

void CalendarScreen::OnReturnToCalendar() { SetShown(collectionView, false); }

}  // namespace Standardmodules::VxDailyChallenge::Calendar

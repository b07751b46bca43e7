/*
 * Lets several calendar views be driven as if they were one. Commands are passed on through
 * ForEach with unchanged arguments, while the two queries are answered by the view First returns.
 * The views should therefore hold the same cell state, because a caller such as CalendarScreen
 * marks cells and then reads the marks back.
 */
#include "engagement/daily/calendar/AbstractCalendarView.h"

namespace Standardmodules::VxDailyChallenge::Calendar {

void ViewCollection::ShowMainPanel(bool calendarPanel) {
  ForEach([&](AbstractCalendarView& v) { v.ShowMainPanel(calendarPanel); });
}
void ViewCollection::InitView() {
  ForEach([](AbstractCalendarView& v) { v.InitView(); });
}
void ViewCollection::HideAllCells() {
  ForEach([](AbstractCalendarView& v) { v.HideAllCells(); });
}
void ViewCollection::CellObjSetActive(int cell, bool active) {
  ForEach([&](AbstractCalendarView& v) { v.CellObjSetActive(cell, active); });
}
void ViewCollection::CellViewHideComponents(int cell) {
  ForEach([&](AbstractCalendarView& v) { v.CellViewHideComponents(cell); });
}
// The date written here is what CellViewGetDate later reads from a single view, so the views have
// to number their cells alike.
void ViewCollection::CellViewSetDate(int cell, int day) {
  ForEach([&](AbstractCalendarView& v) { v.CellViewSetDate(cell, day); });
}
void ViewCollection::CellViewSetActiveCell(int cell, bool playable) {
  ForEach([&](AbstractCalendarView& v) { v.CellViewSetActiveCell(cell, playable); });
}
void ViewCollection::CellViewUpdateSprite(int cell, bool solved) {
  ForEach([&](AbstractCalendarView& v) { v.CellViewUpdateSprite(cell, solved); });
}
void ViewCollection::CellViewAnimateGoldMedal(int cell) {
  ForEach([&](AbstractCalendarView& v) { v.CellViewAnimateGoldMedal(cell); });
}
void ViewCollection::CellViewShowHalo(int cell, bool shown) {
  ForEach([&](AbstractCalendarView& v) { v.CellViewShowHalo(cell, shown); });
}
// With no view to ask, the cell counts as not playable, which makes CalendarScreen ignore clicks
// on it.
bool ViewCollection::CellViewIsActiveCell(int cell) {
  AbstractCalendarView* v = First();
  return v && v->CellViewIsActiveCell(cell);
}
// Falls back to 0, the same value a blank CellView holds; CalendarScreen takes day 0 as not won
// and does not index the ranking with it.
int ViewCollection::CellViewGetDate(int cell) {
  AbstractCalendarView* v = First();
  return v ? v->CellViewGetDate(cell) : 0;
}
void ViewCollection::ShowMonthYear(const std::string& month, int year) {
  ForEach([&](AbstractCalendarView& v) { v.ShowMonthYear(month, year); });
}
void ViewCollection::ShowArrows(bool previous, bool next) {
  ForEach([&](AbstractCalendarView& v) { v.ShowArrows(previous, next); });
}
void ViewCollection::ShowRankingPanel(bool shown, const CalendarInfoData& info, const std::string& name) {
  ForEach([&](AbstractCalendarView& v) { v.ShowRankingPanel(shown, info, name); });
}
void ViewCollection::InitTournamentManager(bool shown, const std::vector<CalendarMonthData>& data) {
  ForEach([&](AbstractCalendarView& v) { v.InitTournamentManager(shown, data); });
}
// The ranking is passed along by reference, so each view reads the caller's own array.
void ViewCollection::InitTournamentRecord(int month, int year, const CalendarIOManager::Ranking& ranking,
                                          bool selectedDayWon) {
  ForEach([&](AbstractCalendarView& v) { v.InitTournamentRecord(month, year, ranking, selectedDayWon); });
}

}  // namespace Standardmodules::VxDailyChallenge::Calendar

/*
 * Declares the view that maps the calendar's abstract operations onto real widgets. Build creates
 * the widgets and fills the public references, and the overrides then read them. The references do
 * not keep the code from running without a widget: an operation whose target is gone has no
 * effect.
 */
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engagement/daily/calendar/AbstractCalendarView.h"
#include "engagement/daily/calendar/CellView.h"
#include "engagement/daily/calendar/TournamentManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Standardmodules::VxDailyChallenge::Calendar {

// The calendar's one concrete view: 42 cells, the month title and arrows,
// the ranking panel (the player's name, "earned/total" and its fill) and the
// tournament panel.
class CalendarLayoutView : public AbstractCalendarView {
 public:
  // Cell objects and their CellView components share one index, row by row from the top left. The
  // object switches the whole cell, the component its contents.
  std::array<engine::Ref<engine::GameObject>, kCells> cellObjects;
  std::array<engine::Ref<CellView>, kCells> cellViews;
  // The object that carries this view and the screen, not the root returned by Build.
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::Text> monthTitle;
  engine::Ref<engine::GameObject> previousArrow, nextArrow;
  engine::Ref<engine::GameObject> rankingPanel;
  engine::Ref<engine::Text> rankingName, rankingProgress;
  // Shows earned divided by total as a horizontal fill.
  engine::Ref<engine::Image> rankingFill;
  engine::Ref<engine::GameObject> tournamentPanel;
  engine::Ref<engine::Text> tournamentSummary;
  // Receives the day results; the summary above is written by the view itself.
  engine::Ref<TournamentManager> tournamentManager;

  void ShowMainPanel(bool calendarPanel) override;
  void InitView() override;
  void HideAllCells() override;
  void CellObjSetActive(int cell, bool active) override;
  void CellViewHideComponents(int cell) override;
  void CellViewSetDate(int cell, int day) override;
  void CellViewSetActiveCell(int cell, bool playable) override;
  void CellViewUpdateSprite(int cell, bool solved) override;
  void CellViewAnimateGoldMedal(int cell) override;
  void CellViewShowHalo(int cell, bool shown) override;
  bool CellViewIsActiveCell(int cell) override;
  int CellViewGetDate(int cell) override;
  void ShowMonthYear(const std::string& month, int year) override;
  void ShowArrows(bool previous, bool next) override;
  void ShowRankingPanel(bool shown, const CalendarInfoData& info, const std::string& name) override;
  void InitTournamentManager(bool shown, const std::vector<CalendarMonthData>& data) override;
  void InitTournamentRecord(int month, int year, const CalendarIOManager::Ranking& ranking,
                            bool selectedDayWon) override;

  // The calendar's template: the whole screen for 540 x 960, with its popups.
  static engine::GameObject* Build();

 private:
  // Null for an index outside the grid or a cell that is gone.
  CellView* Cell(int cell) const;
};

}  // namespace Standardmodules::VxDailyChallenge::Calendar

#pragma once
#include <string>
#include <vector>

#include "engagement/daily/calendar/CalendarIOManager.h"
#include "engine/Component.h"

namespace Standardmodules::VxDailyChallenge::Calendar {

// What the calendar screen asks of its view: the 42 cells of the grid
// (index 0 at the top left, Sunday first), the month title and arrows, the
// ranking panel and the tournament panel.
class AbstractCalendarView : public engine::Behaviour {
 public:
  static constexpr int kCells = 42;

  virtual void ShowMainPanel(bool calendarPanel) = 0;
  virtual void InitView() = 0;
  virtual void HideAllCells() = 0;
  virtual void CellObjSetActive(int cell, bool active) = 0;
  virtual void CellViewHideComponents(int cell) = 0;
  virtual void CellViewSetDate(int cell, int day) = 0;
  virtual void CellViewSetActiveCell(int cell, bool playable) = 0;
  virtual void CellViewUpdateSprite(int cell, bool solved) = 0;
  virtual void CellViewAnimateGoldMedal(int cell) = 0;
  virtual void CellViewShowHalo(int cell, bool shown) = 0;
  virtual bool CellViewIsActiveCell(int cell) = 0;
  virtual int CellViewGetDate(int cell) = 0;
  virtual void ShowMonthYear(const std::string& month, int year) = 0;
  virtual void ShowArrows(bool previous, bool next) = 0;
  // The month's medals (earned of its days) with the player's name.
  virtual void ShowRankingPanel(bool shown, const CalendarInfoData& info, const std::string& name) = 0;
  virtual void InitTournamentManager(bool shown, const std::vector<CalendarMonthData>& data) = 0;
  virtual void InitTournamentRecord(int month, int year, const CalendarIOManager::Ranking& ranking,
                                    bool selectedDayWon) = 0;
};

// Hands each view operation to every view of its list; questions go to the
// first one.
class ViewCollection : public AbstractCalendarView {
 public:
  std::vector<engine::Ref<AbstractCalendarView>> views;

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

 private:
  template <class F>
  void ForEach(F&& f) {
    for (auto& view : views)
      if (AbstractCalendarView* v = view.get()) f(*v);
  }
  AbstractCalendarView* First() const {
    for (auto& view : views)
      if (AbstractCalendarView* v = view.get()) return v;
    return nullptr;
  }
};

}  // namespace Standardmodules::VxDailyChallenge::Calendar

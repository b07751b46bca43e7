#pragma once
#include <string>
#include <vector>

#include "engagement/daily/calendar/AbstractCalendarView.h"
#include "engagement/daily/calendar/CalendarIOManager.h"
#include "engagement/daily/calendar/TournamentManager.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Standardmodules::VxDailyChallenge::Calendar {

// The calendar of daily challenges: a month of playable, solved and won
// days on a 42-cell grid, arrows between the start month and this month, the
// month's medals and ranking, the tournament, the medal collection and the
// player's name. Play, check and close go to the game and close the calendar.
class CalendarScreen : public engine::Behaviour {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Calendar";
  static constexpr const char* kNameCharacters = "1234567890QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm";

  engine::Ref<AbstractCalendarView> view;
  int cellBaseShift = 0;  // grid position of the 1st
  int currentMonth = 0, currentYear = 0;
  CalendarIOManager::Ranking medalRanking{};
  CalendarIOManager ioManager;
  std::vector<CalendarMonthData> tournamentData;
  bool isMonthRankingPanel = true;
  engine::Ref<engine::InputField> editName;
  bool isCalendarPanel = true;
  int prevClickCellIndex = -1, cellClickIndex = -1;
  engine::Ref<engine::GameObject> solvedIconForSelectedDate, unSolvedIconForSelectedDate;
  engine::Ref<engine::GameObject> playButton, checkButton;
  bool allowCheckButton = true;
  // Popups of the screen.
  engine::Ref<engine::GameObject> medalPopup, nameEditor, collectionView;
  engine::Ref<engine::Text> medalPopupText, selectedDateText, nameHint;
  engine::Ref<CollectionWindowScreen> collection;

  // Raised on every refresh with the shown month and year.
  static engine::Event<int, int>& onDateChanged();

  // The grid position of the 1st: its weekday (Monday 1 ... Saturday 6), 7 for a Sunday.
  static int CellBaseShift(int month, int year);
  static bool IsValidName(const std::string& name);
  // The player's name, or the device's when none was saved.
  static std::string PlayerName();

  void Start() override;
  void Refresh();
  bool IsPlayable(int day) const;

  // Button handlers.
  void OnPreviousMonth();
  void OnNextMonth();
  void OnCellClicked(int cell);
  void OnPlayClicked();
  void OnCheckClicked();
  void OnCloseClicked();
  void OnBackFromChallenge();
  void OnMonthRankingTab();
  void OnTournamentTab();
  void OnMedalInfo();
  void OnMedalOk();
  void OnEditName();
  void OnSaveName();
  void OnCancelName();
  void OnCollection();
  void OnReturnToCalendar();

 private:
  void StepMonth(int delta);
  void SelectCell(int cell);
  void ShowSelectedDay(int day);
  int CellOf(int day) const { return day - 1 + cellBaseShift; }
  void CloseCalendar();
  void ShowPanels();
};

}  // namespace Standardmodules::VxDailyChallenge::Calendar

#pragma once
#include <functional>
#include <vector>

#include "engagement/daily/calendar/CalendarIOManager.h"
#include "engagement/daily/calendar/ResultParts.h"
#include "engine/Component.h"

namespace Standardmodules::VxDailyChallenge::Calendar {

// The month's results: "Back", "Play" or "Replay", a head line with the
// month in capitals and the year, and one line per won day.
class TournamentManager : public engine::Behaviour {
 public:
  engine::Ref<ResultButtonIniter> backButton, playButton;
  engine::Ref<engine::Text> headLine;
  std::vector<engine::Ref<ResultTextLineIniter>> lines;  // as many as a month has days
  std::function<void()> onBack, onPlay;

  void Init(int month, int year, const CalendarIOManager::Ranking& ranking, bool selectedDayWon);
};

// The medal collection: up to six months with their medals.
class CollectionWindowScreen : public engine::Behaviour {
 public:
  static constexpr size_t kMonths = 6;
  struct Slot {
    engine::Ref<engine::Graphic> medal;
    engine::Ref<engine::Text> monthText;
  };
  std::vector<Slot> slots;
  engine::Ref<engine::Text> emptyText;

  // More months than slots is an error; the first six show.
  void Show(const std::vector<CollectionData>& months);
  // "SEP 2024"
  static std::string MonthText(int month, int year);
};

}  // namespace Standardmodules::VxDailyChallenge::Calendar

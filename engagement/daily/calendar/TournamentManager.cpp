/*
 * Fills two fixed sets of interface elements from month data: the result rows of one month and the
 * slots of the medal collection. Both reuse what is already there, switching on the entries they
 * need and hiding the rest, so a later call leaves nothing of an earlier one behind.
 */
#include "engagement/daily/calendar/TournamentManager.h"

#include <cctype>
#include <string>

#include "engine/Log.h"

namespace Standardmodules::VxDailyChallenge::Calendar {
namespace {

std::string Upper(std::string text) {
  // The cast matters because toupper is undefined for negative char values.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void TournamentManager::Init(int month, int year, const CalendarIOManager::Ranking& ranking, bool selectedDayWon) {
  if (month < 1 || month > 12) return;
  if (auto* head = headLine.get()) head->setText(Upper(CalendarIOManager::monthName[month - 1]) + " " + std::to_string(year));
  // The callbacks are copied into the buttons here, so onBack and onPlay must be set before Init.
  // The numbers pick button colours: 2 for back, 0 for play, 1 for replay.
  if (auto* back = backButton.get()) back->Init({"Back", 2, onBack});
  if (auto* play = playButton.get()) play->Init({selectedDayWon ? "Replay" : "Play", selectedDayWon ? 1 : 0, onPlay});
  const int days = engine::DateTime::DaysInMonth(year, month);
  size_t line = 0;
  // Won days are packed without gaps: wins on the 3rd and 7th fill rows 0 and 1. d counts from
  // zero, hence d + 1 in the text.
  for (int d = 0; d < days && line < lines.size(); ++d) {
    if (ranking[static_cast<size_t>(d)] == 0) continue;
    if (auto* row = lines[line].get()) {
      row->gameObject()->SetActive(true);
      row->Init({std::string(CalendarIOManager::monthName[month - 1]).substr(0, 3) + " " + std::to_string(d + 1),
                 "Won", {1, 1, 1, 1}, {1, 0.8f, 0.16f, 1}, true});
    }
    ++line;
  }
  // With no win the first row carries the message; line moves to 1 in the condition, so the loop
  // below does not hide that row again.
  if (line == 0 && !lines.empty())
    if (auto* row = lines[line++].get()) {
      row->gameObject()->SetActive(true);
      row->Init({"No day won yet", "", {0.74f, 0.8f, 0.9f, 1}, {}, false});
    }
  for (; line < lines.size(); ++line)
    if (auto* row = lines[line].get()) row->gameObject()->SetActive(false);
}

std::string CollectionWindowScreen::MonthText(int month, int year) {
  // An invalid month gives the year alone instead of reading outside monthName.
  if (month < 1 || month > 12) return std::to_string(year);
  return Upper(std::string(CalendarIOManager::monthName[month - 1]).substr(0, 3)) + " " + std::to_string(year);
}

void CollectionWindowScreen::Show(const std::vector<CollectionData>& months) {
  if (months.size() > slots.size()) engine::Debug::LogError("range error.");
  // Running over the slots, not the months, keeps surplus months from being indexed: eight months
  // in six slots show the first six.
  for (size_t i = 0; i < slots.size(); ++i) {
    const bool used = i < months.size();
    if (auto* medal = slots[i].medal.get()) {
      medal->gameObject()->SetActive(used);
      if (used) medal->setColor(months[i].medal);
    }
    if (auto* text = slots[i].monthText.get()) {
      text->gameObject()->SetActive(used);
      if (used) text->setText(months[i].monthText);
    }
  }
  if (auto* empty = emptyText.get()) empty->gameObject()->SetActive(months.empty());
}

}  // namespace Standardmodules::VxDailyChallenge::Calendar

/*
 * Keeps the calendar's medals as one integer preference per day and turns them into monthly and
 * overall totals. Loading, saving and the check for a stored month all go through DayKey, so they
 * agree on where a day lives. InitTournament walks the stored months into a list, which the two
 * ranking functions then reduce to earned, total and missing medals. Months count from 1, while
 * days inside a Ranking count from 0.
 */
#include "engagement/daily/calendar/CalendarIOManager.h"

#include <algorithm>

#include "engagement/daily/GameSettings.h"
#include "engine/PlayerPrefs.h"

namespace Standardmodules::VxDailyChallenge::Calendar {
namespace {

std::string Padded(int value) { return (value >= 0 && value <= 8 ? "0" : "") + std::to_string(value); }

void NextMonth(int& month, int& year) {
  if (++month > 12) {
    month = 1;
    ++year;
  }
}

bool After(int month, int year, int otherMonth, int otherYear) {
  return year > otherYear || (year == otherYear && month > otherMonth);
}

}  // namespace

// A change of this format would lose sight of the medals already stored under the old keys.
std::string CalendarIOManager::DayKey(int dayIndex, int month, int year) {
  return Padded(dayIndex) + Padded(month) + std::to_string(year);
}

// Slots past the month's end stay 0, so February never shows values for days 29 to 31 that it
// lacks.
CalendarIOManager::Ranking CalendarIOManager::LoadMonthRanking(int month, int year) const {
  Ranking ranking{};
  const int days = engine::DateTime::DaysInMonth(year, month);
  for (int d = 0; d < days; ++d) ranking[static_cast<size_t>(d)] = engine::PlayerPrefs::GetInt(DayKey(d, month, year), 0);
  return ranking;
}

void CalendarIOManager::SaveMonthRanking(int month, int year, const Ranking& ranking) const {
  const int days = engine::DateTime::DaysInMonth(year, month);
  for (int d = 0; d < days; ++d) engine::PlayerPrefs::SetInt(DayKey(d, month, year), ranking[static_cast<size_t>(d)]);
}

// The 1st stands for the whole month, since SaveMonthRanking writes every day, zeros included.
bool CalendarIOManager::HasMonthRanking(int month, int year) const {
  return engine::PlayerPrefs::HasKey(DayKey(0, month, year));
}

int CalendarIOManager::GetDayMedal(int day, int month, int year) const {
  if (day < 1 || !HasMonthRanking(month, year)) return 0;
  return LoadMonthRanking(month, year)[static_cast<size_t>(std::min(day, 31) - 1)];
}

std::vector<CalendarMonthData> CalendarIOManager::InitTournament(int latestMonth, int latestYear) const {
  int month = kFirstMonth, year = kFirstYear;
  while (!HasMonthRanking(month, year)) {
    if (!After(latestMonth, latestYear, month, year)) return {};
    NextMonth(month, year);
  }
  std::vector<CalendarMonthData> data;
  // Stops at the first gap: with rankings for November, December and February, the list holds only
  // November and December.
  while (HasMonthRanking(month, year) && !After(month, year, latestMonth, latestYear)) {
    const int days = engine::DateTime::DaysInMonth(year, month);
    data.push_back({year, month, CountMedals(LoadMonthRanking(month, year), days), days});
    NextMonth(month, year);
  }
  return data;
}

int CalendarIOManager::CountMedals(const Ranking& ranking, int days) {
  int sum = 0;
  for (int d = 0; d < days && d < 31; ++d) sum += ranking[static_cast<size_t>(d)];
  return sum;
}

// The first threshold above `earn` wins, so the list must ascend. A threshold of 10 over 2 months
// with 15 earned gives 20 - 15 = 5.
int CalendarIOManager::MedalToNextType(int earn, int monthCount) {
  for (int threshold : GameSettings::Instance().calendarRankLevelUp)
    if (threshold * monthCount > earn) return threshold * monthCount - earn;
  return 0;
}

CalendarInfoData CalendarIOManager::GetMonthRankingData(int month, int year, const std::vector<CalendarMonthData>& data) {
  for (auto it = data.rbegin(); it != data.rend(); ++it)
    if (it->month == month && it->year == year) return {MedalToNextType(it->earn, 1), it->earn, it->total};
  return {};
}

CalendarInfoData CalendarIOManager::GetGlobalRankingData(const std::vector<CalendarMonthData>& data) {
  CalendarInfoData info;
  for (const CalendarMonthData& month : data) {
    info.earn += month.earn;
    info.total += month.total;
  }
  info.needToNext = MedalToNextType(info.earn, static_cast<int>(data.size()));
  return info;
}

bool CalendarIOManager::IsToday(int day, int month, int year) {
  engine::DateTime today = engine::DateTime::Now();
  return today.Day() == day && today.Month() == month && today.Year() == year;
}

}  // namespace Standardmodules::VxDailyChallenge::Calendar

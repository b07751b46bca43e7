#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/DateTime.h"

namespace Standardmodules::VxDailyChallenge::Calendar {

// One month of the tournament: its medals earned of its days.
struct CalendarMonthData {
  int year = 0, month = 0;
  int earn = 0;   // sum of the month's medals
  int total = 0;  // days in the month
};

// A ranking line: medals missing to the next rank, earned, of how many.
struct CalendarInfoData {
  int needToNext = 0, earn = 0, total = 0;
};

// The calendar's medals in the preferences, one integer per day under the
// key of its day index (0 for the 1st), month and year, where an index or a
// month of 0 to 8 has a leading "0" (the 1st of March 2024 is "00032024",
// the 10th of September 2024 "992024").
class CalendarIOManager {
 public:
  using Ranking = std::array<int, 31>;
  static inline const char* monthName[12] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
  // Where the tournament's search starts.
  static constexpr int kFirstYear = 2019, kFirstMonth = 10;

  static std::string DayKey(int dayIndex, int month, int year);
  Ranking LoadMonthRanking(int month, int year) const;
  void SaveMonthRanking(int month, int year, const Ranking& ranking) const;
  bool HasMonthRanking(int month, int year) const;
  // 0 without a ranking, and for a day 0 (a cleared game day).
  int GetDayMedal(int day, int month, int year) const;

  // The consecutive months with a ranking from the first one after October
  // 2019, up to `latest` (the current month) at most.
  std::vector<CalendarMonthData> InitTournament(int latestMonth, int latestYear) const;
  std::vector<CalendarMonthData> CreateTournamentData(int latestMonth, int latestYear) const {
    return InitTournament(latestMonth, latestYear);
  }
  static int CountMedals(const Ranking& ranking, int days);
  // Medals missing to the next threshold of `calendarRankLevelUp` times the
  // month count; 0 once every threshold is passed.
  static int MedalToNextType(int earn, int monthCount);
  static CalendarInfoData GetMonthRankingData(int month, int year, const std::vector<CalendarMonthData>& data);
  static CalendarInfoData GetGlobalRankingData(const std::vector<CalendarMonthData>& data);
  // The device's local date.
  static bool IsToday(int day, int month, int year);
};

}  // namespace Standardmodules::VxDailyChallenge::Calendar

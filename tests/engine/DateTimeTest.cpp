/*
 * Checks calendar and clock arithmetic over a tick count, where a tick is 100 nanoseconds and zero
 * is midnight on the first day of year one. Dates go in as fields, are compared as ticks, and come
 * back out as fields, spans, Unix seconds or text. Literal tick counts stand beside the round
 * trips, so an error made the same way in both directions still shows.
 */
#include "engine/DateTime.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;

namespace {

TEST(DateTimeTest, TicksCountFromTheFirstDayOfYearOne) {
  struct Case {
    int y, mo, d, h, mi, s;
    int64_t ticks;
  };
  // The last row lies 9,999,999 ticks below MaxTicks because a second holds 10,000,000 ticks:
  // MaxTicks is the final tick of 23:59:59, not its start.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0},
      {1, 1, 2, 0, 0, 0, TimeSpan::TicksPerDay},
      {1970, 1, 1, 0, 0, 0, DateTime::UnixEpochTicks},
      {2000, 3, 1, 0, 0, 0, 630'874'656'000'000'000LL},
      {2024, 2, 29, 12, 30, 15, 638'448'066'150'000'000LL},
      {9999, 12, 31, 23, 59, 59, DateTime::MaxTicks - 9'999'999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.ticks, c.ticks);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
  }
}

TEST(DateTimeTest, CalendarHelpers) {
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  // A day that the target month lacks is pulled back to that month's last day: 31 January plus one
  // month gives 29 February in 2024, and 29 February plus one year gives 28 February 2025.
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2024, 12, 15).AddMonths(1), DateTime(2025, 1, 15));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
  EXPECT_EQ(DateTime(1970, 1, 1).GetDayOfWeek(), DayOfWeek::Thursday);
  EXPECT_EQ(DateTime(2026, 12, 27).GetDayOfWeek(), DayOfWeek::Sunday);
  EXPECT_EQ(DateTime(2026, 12, 27, 13, 5, 9).Date(), DateTime(2026, 12, 27));
  EXPECT_EQ(DateTime(2026, 12, 27, 13, 5, 9).TimeOfDay(), TimeSpan::FromSeconds(13 * 3600 + 5 * 60 + 9));
}

TEST(DateTimeTest, SpansAndUnixSeconds) {
  DateTime a(2026, 1, 1);
  DateTime b = a.AddHours(36).AddMinutes(1).AddSeconds(1).AddMilliseconds(5);
  TimeSpan d = b - a;
  // The part getters return what is left below the next larger unit, so 36 hours read as 1 day and
  // 12 hours, while TotalHours below gives the whole span as 36.
  EXPECT_EQ(d.Days(), 1);
  EXPECT_EQ(d.Hours(), 12);
  EXPECT_EQ(d.Minutes(), 1);
  EXPECT_EQ(d.Seconds(), 1);
  EXPECT_EQ(d.Milliseconds(), 5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromDays(1.5).TotalHours(), 36.0);
  EXPECT_EQ(DateTime::FromUnixSeconds(86400).ticks, DateTime::UnixEpochTicks + TimeSpan::TicksPerDay);
  EXPECT_EQ(DateTime(1970, 1, 2).ToUnixSecondsInt(), 86400);
  EXPECT_LT(a, b);
}

TEST(DateTimeTest, Texts) {
  DateTime t(2026, 12, 27, 9, 8, 7, 6, DateTimeKind::Utc);
  // The fraction is written in ticks, seven digits wide, so 6 ms becomes .0060000, and the Z comes
  // from the Utc kind.
  EXPECT_EQ(t.ToIsoString(), "2026-12-27T09:08:07.0060000Z");
  EXPECT_EQ(t.ToString(), "2026-12-27 09:08:07");
}

TEST(DateTimeTest, IsoTextsReadBack) {
  // Fraction digits count down from tenths of a second, so .5 adds 5,000,000 ticks and .1234567
  // adds 1,234,567.
  const int64_t noon = DateTime(2024, 2, 29, 12, 0, 0).ticks;
  struct Case {
    const char* text;
    std::optional<int64_t> ticks;
    // Rows with an offset expect Utc as well, since 14:30 at +02:30 is converted to 12:00 UTC. The
    // row with neither Z nor offset stays Unspecified.
    DateTimeKind kind = DateTimeKind::Utc;
  } cases[] = {
      {"2024-02-29T12:00:00.0000000Z", noon},
      {"2024-02-29T12:00:00.1234567Z", noon + 1234567},
      {"2024-02-29T12:00:00.5Z", noon + 5000000},
      {"2024-02-29T12:00:00", noon, DateTimeKind::Unspecified},
      {"2024-02-29T14:30:00+02:30", noon},
      {"2024-02-29T09:00:00-03:00", noon},
      {"2023-02-29T12:00:00Z", std::nullopt},  // no such day
      {"2024-02-29 12:00:00Z", std::nullopt},
      {"2024-02-29T12:00:00.Z", std::nullopt},
      {"2024-02-29T12:00:00Zjunk", std::nullopt},
      {"2024-02-29T24:00:00Z", std::nullopt},
      {"0001-01-01T00:00:00+01:00", std::nullopt},  // before the first tick
      {"", std::nullopt},
      {"null", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = DateTime::ParseIso(c.text);
    ASSERT_EQ(parsed.has_value(), c.ticks.has_value());
    if (!parsed) continue;
    EXPECT_EQ(parsed->ticks, *c.ticks);
    EXPECT_EQ(parsed->kind, c.kind);
  }
  DateTime t(2026, 12, 27, 9, 8, 7, 6, DateTimeKind::Utc);
  EXPECT_EQ(DateTime::ParseIso(t.ToIsoString())->ticks, t.ticks);
}

TEST(DateTimeTest, LongTimeHasSecondsAndTheHalfOfTheDay) {
  struct Case {
    int hour, minute, second;
    const char* text;
  };
  // Hours 0 and 12 both print as 12, with AM and PM telling them apart, and hour 13 prints as 1
  // without a leading zero.
  const Case cases[] = {
      {0, 5, 9, "12:05:09 AM"},  {10, 15, 30, "10:15:30 AM"}, {11, 59, 59, "11:59:59 AM"},
      {12, 0, 0, "12:00:00 PM"}, {13, 1, 2, "1:01:02 PM"},    {23, 59, 59, "11:59:59 PM"},
  };
  for (const Case& c : cases) EXPECT_EQ(DateTime(2026, 3, 1, c.hour, c.minute, c.second).ToLongTimeString(), c.text);
}

}  // namespace

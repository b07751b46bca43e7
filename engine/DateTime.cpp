/*
 * Converts between tick counts from 0001-01-01 and calendar fields, and reads and writes them as
 * text. Two helpers do the calendar arithmetic in whole days, and the constructor, field accessors
 * and month arithmetic build on them; the time of day is the remainder within a day. The current
 * time and local offset come from the installed clock, so conversions to and from local time use
 * the offset in force now, whatever date is converted.
 */
#include "engine/DateTime.h"

#include <cstdio>

#include "engine/Clock.h"

namespace engine {
namespace {

// Days before each month, with the year's length last, so neighbouring entries differ by the
// length of a month.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

int64_t DaysFromCivil(int year, int month, int day) {
  int y = year - 1;
  const int* table = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  // Whole years before this one, plus their leap days, plus the days within the year. For
  // 1970-01-01 that is 718685 + 492 - 19 + 4 = 719162.
  return static_cast<int64_t>(y) * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
}

// Year, month and day of a day number counted from 0001-01-01.
void CivilFromDays(int64_t n, int& year, int& month, int& day) {
  int y400 = static_cast<int>(n / 146097);
  n -= static_cast<int64_t>(y400) * 146097;
  int y100 = static_cast<int>(n / 36524);
  // The last day of a 400-year cycle divides to 4 and belongs to the fourth century: day 146096
  // gives 400-12-31. The single-year clamp below does the same for the last day of a leap year.
  if (y100 == 4) y100 = 3;
  n -= static_cast<int64_t>(y100) * 36524;
  int y4 = static_cast<int>(n / 1461);
  n -= static_cast<int64_t>(y4) * 1461;
  int y1 = static_cast<int>(n / 365);
  if (y1 == 4) y1 = 3;
  n -= static_cast<int64_t>(y1) * 365;
  year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  const int* table = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  // Finds the first month whose end lies beyond the day; the last entry is the year's length, so
  // the search stops by December.
  int m = 1;
  while (n >= table[m]) ++m;
  month = m;
  day = static_cast<int>(n - table[m - 1]) + 1;
}

}  // namespace

// Fields are not range-checked, and the month indexes a table, so it must be 1 to 12. ParseIso
// checks before it calls this.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind k)
    : ticks(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
            minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
            millisecond * TimeSpan::TicksPerMillisecond),
      kind(k) {}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  const int* table = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return table[month] - table[month - 1];
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  size_t at = 0;
  // Reads exactly `count` digits and moves the cursor only on success.
  auto digits = [&](size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = 0; i < count; ++i) {
      char c = text[at + i];
      if (c < '0' || c > '9') return false;
      out = out * 10 + (c - '0');
    }
    at += count;
    return true;
  };
  auto mark = [&](char c) { return at < text.size() && text[at] == c ? (++at, true) : false; };
  int year, month, day, hour, minute, second;
  if (!digits(4, year) || !mark('-') || !digits(2, month) || !mark('-') || !digits(2, day) || !mark('T') ||
      !digits(2, hour) || !mark(':') || !digits(2, minute) || !mark(':') || !digits(2, second))
    return std::nullopt;
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59)
    return std::nullopt;
  int64_t fraction = 0;
  if (mark('.')) {
    int places = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && places < 7) {
      fraction = fraction * 10 + (text[at++] - '0');
      ++places;
    }
    if (places == 0) return std::nullopt;
    // Pads to seven places, the size of a tick: ".25" becomes 2500000. An eighth digit is left
    // unread and makes the final check refuse the text.
    for (; places < 7; ++places) fraction *= 10;
  }
  DateTime value(year, month, day, hour, minute, second);
  value.ticks += fraction;
  if (at == text.size()) return value;
  if (mark('Z')) {
    value.kind = DateTimeKind::Utc;
  } else if (text[at] == '+' || text[at] == '-') {
    int sign = text[at++] == '+' ? 1 : -1, offsetHours, offsetMinutes;
    if (!digits(2, offsetHours) || !mark(':') || !digits(2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59)
      return std::nullopt;
    // Local time minus its offset is UTC: 12:00+02:00 becomes 10:00.
    value.ticks -= sign * (offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute);
    value.kind = DateTimeKind::Utc;
  }
  // Refuses trailing characters, and offsets that push a date at either end of the calendar out of
  // range.
  if (at != text.size() || value.ticks < 0 || value.ticks > MaxTicks) return std::nullopt;
  return value;
}

DateTime DateTime::UtcNow() { return DateTime(CurrentClock().UtcTicks(), DateTimeKind::Utc); }

DateTime DateTime::Now() {
  const Clock& c = CurrentClock();
  return DateTime(c.UtcTicks() + c.LocalOffsetTicks(), DateTimeKind::Local);
}

DateTime DateTime::FromUnixSeconds(double seconds) {
  // Fractions smaller than a tick are cut off toward zero.
  return DateTime(UnixEpochTicks + static_cast<int64_t>(seconds * TimeSpan::TicksPerSecond), DateTimeKind::Utc);
}

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(ticks / TimeSpan::TicksPerDay, y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(ticks / TimeSpan::TicksPerDay, y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(ticks / TimeSpan::TicksPerDay, y, m, d);
  return d;
}
int DateTime::DayOfYear() const {
  int y = Year();
  // January 1 counts as day 1.
  return static_cast<int>(ticks / TimeSpan::TicksPerDay - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::AddMonths(int months) const {
  int y, m, d;
  CivilFromDays(ticks / TimeSpan::TicksPerDay, y, m, d);
  // Counts months from zero so that division carries the year. 2024-01-31 plus one month gives
  // 24289, which is month 2 of 2024, and the day is cut to 29. Time of day and kind are kept.
  int total = (y * 12 + (m - 1)) + months;
  int ny = total / 12, nm = total % 12 + 1;
  int nd = d > DaysInMonth(ny, nm) ? DaysInMonth(ny, nm) : d;
  return DateTime(DaysFromCivil(ny, nm, nd) * TimeSpan::TicksPerDay + ticks % TimeSpan::TicksPerDay, kind);
}

DateTime DateTime::ToLocalTime() const {
  // Any kind other than Local is taken as UTC here, while ToUniversalTime takes any kind other
  // than Utc as local.
  if (kind == DateTimeKind::Local) return *this;
  return DateTime(ticks + CurrentClock().LocalOffsetTicks(), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind == DateTimeKind::Utc) return *this;
  return DateTime(ticks - CurrentClock().LocalOffsetTicks(), DateTimeKind::Utc);
}

std::string DateTime::ToIsoString() const {
  char buf[48];
  // The fraction is the ticks left within the second, hence seven digits. Only UTC gets a suffix,
  // so a local value's kind is not recorded in the text.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%s", Year(), Month(), Day(), Hour(), Minute(),
                Second(), static_cast<long long>(ticks % TimeSpan::TicksPerSecond),
                kind == DateTimeKind::Utc ? "Z" : "");
  return buf;
}

std::string DateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
  return buf;
}

std::string DateTime::ToLongTimeString() const {
  // Hours 0 and 12 both show as 12; 15 shows as 3 PM.
  int hour12 = Hour() % 12 == 0 ? 12 : Hour() % 12;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", hour12, Minute(), Second(), Hour() < 12 ? "AM" : "PM");
  return buf;
}

}  // namespace engine

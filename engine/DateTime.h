#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A span of 100-nanosecond ticks.
struct TimeSpan {
  int64_t ticks = 0;
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
  static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
  static constexpr int64_t TicksPerDay = TicksPerHour * 24;

  static constexpr TimeSpan FromTicks(int64_t t) { return {t}; }
  static TimeSpan FromMilliseconds(double ms) { return {static_cast<int64_t>(ms * TicksPerMillisecond)}; }
  static TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * TicksPerSecond)}; }
  static TimeSpan FromMinutes(double m) { return {static_cast<int64_t>(m * TicksPerMinute)}; }
  static TimeSpan FromHours(double h) { return {static_cast<int64_t>(h * TicksPerHour)}; }
  static TimeSpan FromDays(double d) { return {static_cast<int64_t>(d * TicksPerDay)}; }

  double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
  double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
  double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
  double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
  double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
  int Days() const { return static_cast<int>(ticks / TicksPerDay); }
  int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
  int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
  int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
  int Milliseconds() const { return static_cast<int>((ticks / TicksPerMillisecond) % 1000); }

  constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
  constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
  constexpr TimeSpan operator-() const { return {-ticks}; }
  constexpr auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar instant in 100-ns ticks counted from 0001-01-01T00:00:00
// (proleptic Gregorian), the format the saves and the clock rules use.
struct DateTime {
  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;

  constexpr DateTime() = default;
  constexpr explicit DateTime(int64_t t, DateTimeKind k = DateTimeKind::Unspecified) : ticks(t), kind(k) {}
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind k = DateTimeKind::Unspecified);

  static DateTime UtcNow();  // from the engine's clock
  static DateTime Now();     // local wall time from the engine's clock
  static DateTime FromUnixSeconds(double seconds);
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);
  // Reads what ToIsoString writes: "yyyy-MM-ddTHH:mm:ss", up to seven
  // fractional digits, then "Z" (a UTC instant), an offset "+hh:mm" or
  // "-hh:mm" (turned into the UTC instant it names) or nothing (kind
  // Unspecified). Nothing for any other text or an impossible date.
  static std::optional<DateTime> ParseIso(std::string_view text);

  double ToUnixSeconds() const { return static_cast<double>(ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond; }
  int64_t ToUnixSecondsInt() const { return (ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond; }
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  DayOfWeek GetDayOfWeek() const { return static_cast<DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7); }
  int Hour() const { return static_cast<int>((ticks / TimeSpan::TicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks / TimeSpan::TicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks / TimeSpan::TicksPerSecond) % 60); }
  int Millisecond() const { return static_cast<int>((ticks / TimeSpan::TicksPerMillisecond) % 1000); }
  DateTime Date() const { return DateTime(ticks - ticks % TimeSpan::TicksPerDay, kind); }
  TimeSpan TimeOfDay() const { return {ticks % TimeSpan::TicksPerDay}; }

  DateTime AddTicks(int64_t t) const { return DateTime(ticks + t, kind); }
  DateTime Add(TimeSpan s) const { return AddTicks(s.ticks); }
  DateTime AddMilliseconds(double v) const { return Add(TimeSpan::FromMilliseconds(v)); }
  DateTime AddSeconds(double v) const { return Add(TimeSpan::FromSeconds(v)); }
  DateTime AddMinutes(double v) const { return Add(TimeSpan::FromMinutes(v)); }
  DateTime AddHours(double v) const { return Add(TimeSpan::FromHours(v)); }
  DateTime AddDays(double v) const { return Add(TimeSpan::FromDays(v)); }
  DateTime AddMonths(int months) const;  // day clamped to the month's length
  DateTime AddYears(int years) const { return AddMonths(years * 12); }
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;

  // "yyyy-MM-ddTHH:mm:ss" with ".fffffff" and "Z" for UTC instants.
  std::string ToIsoString() const;
  // "yyyy-MM-dd HH:mm:ss"
  std::string ToString() const;
  // The long time of the program's culture (English, United States): "h:mm:ss AM".
  std::string ToLongTimeString() const;

  TimeSpan operator-(const DateTime& o) const { return {ticks - o.ticks}; }
  DateTime operator+(TimeSpan s) const { return AddTicks(s.ticks); }
  DateTime operator-(TimeSpan s) const { return AddTicks(-s.ticks); }
  bool operator==(const DateTime& o) const { return ticks == o.ticks; }
  auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
};

}  // namespace engine

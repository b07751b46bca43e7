/*
 * Reads the text of an HTTP date into a UTC instant by cutting it into words at blanks and telling
 * three forms apart by word count and weekday spelling. Each form picks out its own year, month,
 * day and clock words and hands them to Make, which holds the range checks for all of them. The
 * helpers report a malformed piece as an empty optional or as month 0, and the whole text then
 * counts as no date.
 */
#include "platform/net/HttpDate.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace platform::net {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 7> kLongDays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                       "Friday", "Saturday", "Sunday"};

template <size_t N>
bool OneOf(std::string_view word, const std::array<std::string_view, N>& names) {
  for (auto n : names)
    if (n == word) return true;
  return false;
}

// 1 for "Jan" to 12 for "Dec", compared with case; 0 for any other word, which Make turns down.
int Month(std::string_view word) {
  for (size_t i = 0; i < kMonths.size(); ++i)
    if (kMonths[i] == word) return static_cast<int>(i) + 1;
  return 0;
}

// A number of minDigits to maxDigits decimal digits and nothing else.
std::optional<int> Number(std::string_view text, size_t minDigits, size_t maxDigits) {
  if (text.size() < minDigits || text.size() > maxDigits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  // Runs one past the end so that the last piece is closed like the others. No piece is ever
  // empty, so ParseHttpDate may call back() on a word.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == separator) {
      if (i > start) pieces.push_back(text.substr(start, i - start));  // runs of blanks fold
      start = i + 1;
    }
  return pieces;
}

std::optional<engine::DateTime> Make(int year, int month, std::optional<int> day, std::string_view clock) {
  auto parts = Split(clock, ':');
  if (parts.size() != 3 || month == 0 || !day) return std::nullopt;
  auto hour = Number(parts[0], 2, 2), minute = Number(parts[1], 2, 2), second = Number(parts[2], 2, 2);
  if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  // The month is known to be 1 to 12 and the year is checked first, as DaysInMonth is asked about
  // both: 30 Feb ends here.
  if (year < 1 || year > 9999 || *day < 1 || *day > engine::DateTime::DaysInMonth(year, month)) return std::nullopt;
  return engine::DateTime(year, month, *day, *hour, *minute, *second, 0, engine::DateTimeKind::Utc);
}

bool IsZone(std::string_view word) { return word == "GMT" || word == "UTC"; }

}  // namespace

std::optional<engine::DateTime> ParseHttpDate(std::string_view text) {
  auto words = Split(text, ' ');
  if (words.empty()) return std::nullopt;
  std::string_view first = words[0];
  // "Sun, 06 Nov 1994 08:49:37 GMT"
  if (words.size() == 6 && first.size() == 4 && first.back() == ',' && OneOf(first.substr(0, 3), kDays) &&
      IsZone(words[5])) {
    auto year = Number(words[3], 4, 4);
    if (!year) return std::nullopt;
    return Make(*year, Month(words[2]), Number(words[1], 2, 2), words[4]);
  }
  // "Sunday, 06-Nov-94 08:49:37 GMT"
  if (words.size() == 4 && first.back() == ',' && OneOf(first.substr(0, first.size() - 1), kLongDays) &&
      IsZone(words[3])) {
    auto date = Split(words[1], '-');
    if (date.size() != 3) return std::nullopt;
    auto shortYear = Number(date[2], 2, 2);
    if (!shortYear) return std::nullopt;
    // Two digits from 70 up belong to the 1900s, the rest to the 2000s: 94 gives 1994, 69 gives
    // 2069.
    int year = *shortYear + (*shortYear >= 70 ? 1900 : 2000);
    return Make(year, Month(date[1]), Number(date[0], 2, 2), words[2]);
  }
  // "Sun Nov  6 08:49:37 1994"
  if (words.size() == 5 && OneOf(first, kDays)) {
    auto year = Number(words[4], 4, 4);
    if (!year) return std::nullopt;
    // The day may have one digit here, since Split has folded away the extra blank that pads it.
    return Make(*year, Month(words[1]), Number(words[2], 1, 2), words[3]);
  }
  return std::nullopt;
}

}  // namespace platform::net

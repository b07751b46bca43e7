// Feeds arbitrary bytes to the HTTP date reader as a "Date" header: nothing,
// or an instant that reads back the same in the standard form.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/net/HttpDate.h"

namespace {

// "Sun, 06 Nov 1994 08:49:37 GMT"
std::string StandardForm(const engine::DateTime& t) {
  static constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[static_cast<int>(t.GetDayOfWeek())],
                t.Day(), kMonths[static_cast<size_t>(t.Month() - 1)], t.Year(), t.Hour(), t.Minute(), t.Second());
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<engine::DateTime> time = platform::net::ParseHttpDate(text);
  if (!time) return 0;
  if (time->kind != engine::DateTimeKind::Utc || time->Millisecond() != 0) std::abort();
  std::optional<engine::DateTime> again = platform::net::ParseHttpDate(StandardForm(*time));
  if (!again || *again != *time) std::abort();
  return 0;
}

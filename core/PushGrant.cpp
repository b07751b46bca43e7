/*
 * Turns a push message's data pairs into a grant by looking up two keys and parsing the coin count
 * strictly; a missing key leaves its default.
 */
#include "core/PushGrant.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace StandardModule {
namespace {

int32_t ParseInt32(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  size_t end = text.find_last_not_of(" \t\r\n");
  if (begin == std::string::npos) throw std::invalid_argument("Input string was not in a correct format.");
  const char* first = text.data() + begin;
  const char* last = text.data() + end + 1;
  // std::from_chars accepts no leading '+', so it is skipped here: " +15 " gives 15. A lone "+" or
  // "+-5" keeps its plus and is refused below.
  if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range) throw std::overflow_error("Value was either too large or too small for an Int32.");
  // Text left after the digits, as in "12x", refuses the value.
  if (ec != std::errc() || ptr != last) throw std::invalid_argument("Input string was not in a correct format.");
  return value;
}

// The result points into `data`, so it is valid only while that vector is unchanged.
const std::string* Find(const std::vector<std::pair<std::string, std::string>>& data, const std::string& key) {
  for (auto& [k, v] : data)
    if (k == key) return &v;
  return nullptr;
}

}  // namespace

PushGrant ReadPushGrant(const std::vector<std::pair<std::string, std::string>>& data) {
  PushGrant grant;
  // A negative count is valid but grants nothing: "-5" becomes 0 without throwing.
  if (const std::string* coins = Find(data, "coins")) grant.coins = std::max(ParseInt32(*coins), 0);
  if (const std::string* noads = Find(data, "noads")) grant.noAds = *noads == "true";
  return grant;
}

}  // namespace StandardModule

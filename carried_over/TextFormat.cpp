/*
 * Converts numbers and booleans to text and back, and splits and joins text, independently of the
 * locale. The parsers accept a text whole or return nullopt. No state is shared.
 */
#include "carried_over/TextFormat.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace carried_over {

std::string FloatText(float value) {
  char buffer[32];
  // Writes the shortest text that reads back as the same float: 0.1f gives "0.1".
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

std::optional<int32_t> ParseInt32(std::string_view text) {
  // from_chars takes a minus sign but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping early is a refusal too, as with "12a".
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars also reads "inf" and "nan", which are refused here.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // Empty pieces are kept: "a,,b" gives three, and an empty text gives one.
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i) out += separator;
    out += pieces[i];
  }
  return out;
}

// Without a separator this is the whole text. The view points into the caller's characters.
std::string_view Before(std::string_view text, char separator) { return text.substr(0, text.find(separator)); }

int32_t TruncateToInt32(double value) {
  // NaN would fail both comparisons below and reach the cast, which is undefined for it. Values
  // beyond the range stop at its ends; -2.7 becomes -2.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace carried_over

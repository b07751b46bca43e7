#pragma once
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace app {

// The whole text as a whole number of type T: digits with an optional minus,
// nothing before or after, within T's range.
template <class T>
std::optional<T> WholeNumber(std::string_view text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The whole text as a finite decimal number.
inline std::optional<double> DecimalNumber(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace app

/*
 * Formats numbers with std::to_chars, which ignores the locale, after NonFinite has dealt with
 * values that have no digits.
 */
#include "core/utils/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace standardmodules::Utils {
namespace {

// Null means the value is finite and the caller must format it.
const char* NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return nullptr;
}

// Keeps the argument's own type, because widening a float first would bring out digits the float
// does not need.
template <class T>
std::string Shortest(T value) {
  if (const char* text = NonFinite(value)) return text;
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

}  // namespace

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

std::string FixedText(double value, int decimals) {
  if (const char* text = NonFinite(value)) return text;
  char buf[400];
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  // Too many decimals for the buffer fall back to the shortest text.
  if (result.ec != std::errc()) return Shortest(value);
  return std::string(buf, result.ptr);
}

double AsShortestDouble(float value) {
  if (!std::isfinite(value)) return value;
  std::string text = Shortest(value);
  double out = 0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}

}  // namespace standardmodules::Utils

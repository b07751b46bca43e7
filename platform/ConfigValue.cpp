/*
 * Turns the stored text into a number or flag, ignoring blanks around it. The whole remaining text
 * must fit the type, or the getter throws with the original text in the message.
 */
#include "platform/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace platform {
namespace {

[[noreturn]] void Unreadable(const std::string& text, const char* type) {
  throw std::invalid_argument("Remote config value '" + text + "' is not a " + type);
}

std::string Trimmed(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  // For "  7 " the first and last kept positions are both 2, so the length is 1.
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

}  // namespace

int64_t ConfigValue::LongValue() const {
  std::string t = Trimmed(text_);
  int64_t v = 0;
  // from_chars takes no leading plus, so it is skipped; a lone "+" is left in and fails.
  const char* first = t.data() + (t.size() > 1 && t[0] == '+' ? 1 : 0);
  auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
  // The end check refuses "12abc"; ec also catches numbers too large for 64 bits.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) Unreadable(text_, "whole number");
  return v;
}

double ConfigValue::DoubleValue() const {
  std::string t = Trimmed(text_);
  std::istringstream in(t);
  // Keeps the point as decimal sign whatever the program's global locale.
  in.imbue(std::locale::classic());
  double v = 0;
  in >> v;
  // Reading "1.5x" stops at the x before the end, so it is refused.
  if (t.empty() || in.fail() || !in.eof()) Unreadable(text_, "number");
  return v;
}

bool ConfigValue::BooleanValue() const {
  std::string t = Trimmed(text_);
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
  if (t == "true" || t == "1" || t == "yes" || t == "y" || t == "on") return true;
  // Blank text is false here, while the numeric getters throw on it.
  if (t == "false" || t == "0" || t == "no" || t == "n" || t == "off" || t.empty()) return false;
  Unreadable(text_, "flag");
}

}  // namespace platform

/*
 * Builds the result in one left-to-right scan; inserted values are not scanned again, so braces
 * inside them stay.
 */
#include "localization/TextFormat.h"

#include <cctype>

namespace Localization {

std::string FormatText(const std::string& format, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    // Tested before placeholders, so "{{0}}" gives "{0}" and not the first value.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t j = i + 1;
      size_t index = 0;
      // At most six digits are read, so index cannot overflow; a seventh leaves the text
      // unchanged.
      while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])) && j - i <= 6)
        index = index * 10 + static_cast<size_t>(format[j++] - '0');
      if (j > i + 1 && j < format.size() && format[j] == '}' && index < values.size()) {
        out += values[index];
        i = j;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace Localization

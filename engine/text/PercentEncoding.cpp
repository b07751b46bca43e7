/*
 * Escapes text byte by byte, so a multi-byte UTF-8 character becomes one group per byte: "é" (C3
 * A9) gives "%C3%A9".
 */
#include "engine/text/PercentEncoding.h"

namespace engine {

std::string PercentEncode(std::string_view text, std::string_view keptMarks) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that a byte of 0x80 or more still shifts to an index of 0 to 15.
  for (unsigned char c : text) {
    bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                (c != 0 && keptMarks.find(static_cast<char>(c)) != std::string_view::npos);
    if (kept) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

std::string EscapeURL(std::string_view text) { return PercentEncode(text, "-._~"); }

}  // namespace engine

#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A stretch of text with one style.
struct TextSpan {
  std::u32string text;
  bool bold = false;
  bool italic = false;
  Color color;
  float size = 14;
};

// Splits marked-up text into styled spans. Understood: <b>, <i>,
// <color=#rgb|#rrggbb|#rrggbbaa|name>, <size=n>, each closed by its </...>
// form (a closing tag may repeat its value, as in "</color=#FF0000>").
// Anything else in angle brackets is shown as written; an unclosed tag
// lasts to the end.
class RichTextParser {
 public:
  static std::vector<TextSpan> Parse(const std::u32string& text, const TextSpan& base);
  // Colour from "#rgb", "#rrggbb", "#rrggbbaa" or a basic colour name.
  static bool ParseColor(const std::string& value, Color& out);
  // The text with the understood tags removed.
  static std::u32string StripTags(const std::u32string& text);
};

}  // namespace engine

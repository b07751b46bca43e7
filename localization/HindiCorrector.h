#pragma once
#include <string>
#include <vector>

namespace Localization {

// Turns Devanagari text into the glyph sequence the game's Devanagari font
// draws correctly, since the text components draw one glyph per character
// and neither reorder nor join: a fixed, ordered table of substitutions maps
// letter sequences to private-use code points that name the font's glyphs
// (HindiGlyphTable stores them in the font), then every short-i sign left
// moves in front of the letter it follows.
class HindiCorrector {
 public:
  struct GSUB {
    std::u32string source;  // Devanagari, possibly with glyphs of earlier rows
    std::u32string dest;
  };

  // The 160 rows, in the order they apply.
  static const std::vector<GSUB>& gsub();
  static std::string Correct(const std::string& text);
};

}  // namespace Localization

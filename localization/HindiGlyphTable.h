#pragma once
#include <string>
#include <vector>

namespace engine {
class Font;
class FontFace;
}  // namespace engine

namespace Localization {

// Stores in a Devanagari font the glyphs that the Hindi correction's
// private-use code points name, derived from the font itself with HarfBuzz:
// each row's source, written out in plain Devanagari where it holds glyphs
// of earlier rows, is shaped once; the letters its replacement keeps take
// their own glyphs, and the rest of the shaped glyphs, with their offsets,
// go to the row's new code points (a code point keeps the glyphs of the
// first row that names it). A half form is shaped before a consonant, as it
// shows, and keeps its most usual advance among a few common followers.
class HindiGlyphTable {
 public:
  // Every style file of the font; done once per file. The rows whose
  // replacement does not line up with the font's shaping are logged and
  // returned (none for the shipped font).
  static std::vector<std::string> Install(engine::Font& font);
  static std::vector<std::string> Install(engine::FontFace& face);
  // A row's source with earlier rows' glyphs written out in Devanagari.
  static std::u32string WrittenOut(size_t row);
};

}  // namespace Localization

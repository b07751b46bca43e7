#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/text/Font.h"
#include "engine/text/FontStyle.h"

namespace engine {

struct TextSettings {
  std::shared_ptr<Font> font;  // the default font when empty
  float fontSize = 14;
  bool bold = false;
  bool italic = false;
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool wrap = true;         // break lines at the box width
  float lineSpacing = 1;    // times the font's line height
  // Runs laid out by HarfBuzz (ligatures, reordering, mark positions), as a
  // system's own text views draw Devanagari; off, glyphs go one per
  // character as the text components draw them.
  bool shape = false;
  bool operator==(const TextSettings&) const = default;
};

struct PositionedGlyph {
  uint32_t glyphIndex = 0;
  char32_t character = 0;
  Vector2 position;  // pen position on the baseline, from the box's lower left, y up
};

// Glyphs that share a face, size, style and colour.
struct GlyphRun {
  Font::Face face;
  float fontSize = 14;
  Color color;
  std::vector<PositionedGlyph> glyphs;
};

struct TextLayoutResult {
  std::vector<GlyphRun> runs;
  std::vector<float> lineWidths;
  float width = 0;   // the widest line
  float height = 0;  // all lines
};

// Lays text out in a box with real font metrics: line breaks at spaces (a
// word longer than the box breaks between characters), explicit newlines,
// alignment in the box. A private-use character that a face stores glyphs
// for draws those glyphs.
class TextLayout {
 public:
  // A box width of 0 or less, or wrap off, keeps every line whole.
  static TextLayoutResult Layout(const std::string& text, const TextSettings& settings, Vector2 box);
  // Width of the widest line without wrapping; height at that width.
  static Vector2 PreferredSize(const std::string& text, const TextSettings& settings);
};

}  // namespace engine

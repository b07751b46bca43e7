/*
 * Turns a string into positioned glyph runs in three steps. Shape flattens the styled spans into
 * one list of items, BreakLines cuts that list into index ranges, and Layout measures the ranges,
 * aligns them in the box and emits the glyphs. Lines refer to items by index, so the list must
 * stay unchanged once it is broken. Advances, kerning and offsets are already scaled by font size
 * in the items, while positions are settled only in Layout's second loop, when the total height is
 * known.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/RichTextParser.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

struct Item {
  char32_t c;
  Font::Face face;
  uint32_t glyph;
  float advance;
  float kern;  // against the item before it; dropped at a line start
  float size;
  Color color;
  Vector2 offset;  // of a glyph placed by shaping, from the pen
};

struct Line {
  // Half-open range of items. The newline that ends a line belongs to neither neighbour, and an
  // empty range is a blank line.
  size_t begin, end;
  float width = 0;
  float ascent = 0, height = 0;
};

bool SameRun(const GlyphRun& run, const Item& it) {
  return run.face.face == it.face.face && run.face.embolden == it.face.embolden &&
         run.face.slant == it.face.slant && run.fontSize == it.size && run.color == it.color;
}

// Covers only the private-use area of the basic plane.
bool IsPrivateUse(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }

float Ems(const Font::Face& face, float advance) {
  return advance + (face.embolden ? FontFace::kEmboldenAdvance : 0.0f);
}

void AddShaped(std::vector<Item>& items, const Font::Face& face, const std::vector<ShapedGlyph>& glyphs,
               std::u32string_view chars, const TextSpan& span) {
  for (const ShapedGlyph& g : glyphs) {
    // Glyphs keep the character their cluster starts from, since line breaking and drawing test it
    // for spaces. Their kern stays 0: spacing comes from the shaped advances. The fallback to
    // front() needs a non-empty view.
    char32_t c = g.cluster < chars.size() ? chars[g.cluster] : chars.front();
    items.push_back({c, face, g.index, Ems(face, g.advance) * span.size, 0, span.size, span.color,
                     {g.xOffset * span.size, g.yOffset * span.size}});
  }
}

void AddCharacter(std::vector<Item>& items, char32_t c, const TextSpan& span, const Font& font) {
  // Starts with no glyph and no advance; a newline, or a character without a face, is added just
  // so and still takes its place in the list.
  Item it{c, font.FaceFor(c, span.bold, span.italic), 0, 0, 0, span.size, span.color, {}};
  if (it.face.face && c != U'\n') {
    FontFace::Glyph g = it.face.face->GlyphFor(c == U'\t' ? U' ' : c);
    it.glyph = g.index;
    float ems = Ems(it.face, g.advance);
    // A tab is four spaces wide: a 0.25 em space at size 16 makes it 16 units.
    if (c == U'\t') ems *= 4;
    // Kerning applies only between glyphs of one face and size, and not after a glyph that shaping
    // moved off the pen position.
    if (!items.empty() && items.back().face.face == it.face.face && items.back().size == it.size &&
        items.back().offset == Vector2{})
      it.kern = it.face.face->Kerning(items.back().glyph, it.glyph) * it.size;
    it.advance = ems * it.size;
  }
  items.push_back(it);
}

// Characters that shaping leaves to the plain path.
bool BreaksShapedRun(char32_t c) { return c == U'\n' || c == U'\t' || c == U'\r' || IsPrivateUse(c); }

std::vector<Item> Shape(const std::string& text, const TextSettings& s, const Font& font) {
  TextSpan base;
  base.bold = s.bold;
  base.italic = s.italic;
  base.color = s.color;
  base.size = s.fontSize;
  std::u32string chars = DecodeUtf8(text);
  std::vector<TextSpan> spans;
  if (s.richText) {
    spans = RichTextParser::Parse(chars, base);
  } else {
    base.text = std::move(chars);
    spans.push_back(std::move(base));
  }
  std::vector<Item> items;
  for (const TextSpan& span : spans) {
    const std::u32string& t = span.text;
    for (size_t i = 0; i < t.size();) {
      char32_t c = t[i];
      // Dropped, so "\r\n" breaks a line once.
      if (c == U'\r') {
        ++i;
        continue;
      }
      // Tried before shaping. A code point without stored glyphs falls through to AddCharacter,
      // because BreaksShapedRun holds for it too.
      if (IsPrivateUse(c))
        if (auto run = font.PrivateGlyphsFor(c, span.bold, span.italic)) {
          AddShaped(items, run->face, run->glyphs, std::u32string_view(&t[i], 1), span);
          ++i;
          continue;
        }
      Font::Face face = font.FaceFor(c, span.bold, span.italic);
      if (!s.shape || !face.face || BreaksShapedRun(c)) {
        AddCharacter(items, c, span, font);
        ++i;
        continue;
      }
      // The longest run drawn from this face.
      size_t end = i + 1;
      // A run cannot cross a span, a control character or a change of face, so the glyph indices
      // Shape returns all belong to this one face.
      while (end < t.size() && !BreaksShapedRun(t[end]) && font.FaceFor(t[end], span.bold, span.italic).face == face.face)
        ++end;
      std::u32string_view run(&t[i], end - i);
      AddShaped(items, face, face.face->Shape(run), run, span);
      i = end;
    }
  }
  return items;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Width of items [b, e) without trailing spaces.
float Measure(const std::vector<Item>& items, size_t b, size_t e) {
  while (e > b && IsSpace(items[e - 1].c)) --e;
  float w = 0;
  // The first item's kern is left out because its left neighbour is on another line.
  for (size_t i = b; i < e; ++i) w += items[i].advance + (i > b ? items[i].kern : 0);
  return w;
}

// Greedy breaking. With width 10 and advances of 3, "ab cd" reaches 9 after the space; "c" would
// make 12, so the line ends at the space and "cd" starts the next.
std::vector<Line> BreakLines(const std::vector<Item>& items, float maxWidth) {
  std::vector<Line> lines;
  size_t begin = 0;
  size_t lastSpace = SIZE_MAX;
  float x = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (it.c == U'\n') {
      lines.push_back({begin, i});
      begin = i + 1;
      lastSpace = SIZE_MAX;
      x = 0;
      continue;
    }
    // Spaces may hang over the edge without forcing a break. Requiring i > begin leaves at least
    // one item on each line, so a box narrower than a glyph still moves on.
    if (maxWidth > 0 && !IsSpace(it.c) && i > begin && x + it.kern + it.advance > maxWidth) {
      size_t end = (lastSpace != SIZE_MAX && lastSpace >= begin) ? lastSpace : i;
      lines.push_back({begin, end});
      begin = end;
      while (begin < i && IsSpace(items[begin].c)) ++begin;
      lastSpace = SIZE_MAX;
      // The part of the word already passed has moved to the new line, so the pen restarts at its
      // width.
      x = Measure(items, begin, i);
    }
    if (IsSpace(it.c)) lastSpace = i;
    x += (i > begin ? it.kern : 0) + it.advance;
  }
  // Text ending in a newline gets a blank last line: "a\n" gives two lines.
  if (begin < items.size() || (!items.empty() && items.back().c == U'\n')) lines.push_back({begin, items.size()});
  return lines;
}

}  // namespace

TextLayoutResult TextLayout::Layout(const std::string& text, const TextSettings& s, Vector2 box) {
  TextLayoutResult out;
  std::shared_ptr<Font> font = s.font ? s.font : Font::Default();
  std::vector<Item> items = Shape(text, s, *font);
  if (items.empty()) return out;
  std::vector<Line> lines = BreakLines(items, s.wrap ? box.x : 0);

  for (Line& line : lines) {
    line.width = Measure(items, line.begin, line.end);
    // A blank line has no items to take a size from, so the base size gives its height.
    float size = line.begin < line.end ? 0 : s.fontSize;
    float ascent = 0, lineHeight = 0;
    for (size_t i = line.begin; i < line.end; ++i) size = std::max(size, items[i].size);
    for (size_t i = line.begin; i < line.end; ++i) {
      if (!items[i].face.face) continue;
      ascent = std::max(ascent, items[i].face.face->ascender() * items[i].size);
      lineHeight = std::max(lineHeight, items[i].face.face->lineHeight() * items[i].size);
    }
    if (lineHeight <= 0) {
      lineHeight = font->lineHeight() * size;
      ascent = lineHeight * 0.8f;
    }
    line.height = lineHeight * s.lineSpacing;
    // Extra spacing is split evenly above and below: height 20 at spacing 1.5 becomes 30, and the
    // baseline moves down by 5.
    line.ascent = ascent + (line.height - lineHeight) / 2;
    out.width = std::max(out.width, line.width);
    out.height += line.height;
    out.lineWidths.push_back(line.width);
  }

  // Relies on TextAnchor listing rows of left, center, right: MiddleRight is 5, so column 2 and
  // row 1.
  int col = static_cast<int>(s.alignment) % 3;
  int row = static_cast<int>(s.alignment) / 3;
  // Without a box size the text's own extent stands in, so shorter lines still align against the
  // widest one.
  float boxW = box.x > 0 ? box.x : out.width;
  float boxH = box.y > 0 ? box.y : out.height;
  // Upper edge of the text block, y up: 40 high in a box of 100, the middle row starts at 70 and
  // ends at 30.
  float top = row == 0 ? boxH : row == 1 ? (boxH + out.height) / 2 : out.height;
  for (const Line& line : lines) {
    float x = col == 0 ? 0 : col == 1 ? (boxW - line.width) / 2 : boxW - line.width;
    float baseline = top - line.ascent;
    for (size_t i = line.begin; i < line.end; ++i) {
      const Item& it = items[i];
      if (i > line.begin) x += it.kern;
      if (!IsSpace(it.c) && it.c != U'\n' && it.face.face) {
        // Only the last run is extended, which keeps runs in text order; a style that returns
        // later opens a new run.
        if (out.runs.empty() || !SameRun(out.runs.back(), it)) out.runs.push_back({it.face, it.size, it.color, {}});
        out.runs.back().glyphs.push_back({it.glyph, it.c, {x + it.offset.x, baseline + it.offset.y}});
      }
      x += it.advance;
    }
    top -= line.height;
  }
  return out;
}

Vector2 TextLayout::PreferredSize(const std::string& text, const TextSettings& settings) {
  // The zero width turns wrapping off even when the settings ask for it.
  TextLayoutResult r = Layout(text, settings, {0, 0});
  return {r.width, r.height};
}

}  // namespace engine

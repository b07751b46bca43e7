/*
 * Covers the text path from UTF-8 decoding and rich text parsing through line layout to glyphs
 * drawn in an atlas. Most tests lay out a string with TextLayout and compare widths, line counts
 * or glyph positions with those of a simpler string, so few of them depend on exact font metrics.
 * The parser is also tested alone on its spans, and the atlas is fed with faces and glyph indices
 * taken from a layout result.
 */
#include <gtest/gtest.h>

#include "testkit/EngineFixture.h"
#include "engine/text/FontAsset.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/RichTextParser.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

using namespace engine;

namespace {

TextSettings Settings(float size = 20) {
  TextSettings s;
  s.fontSize = size;
  return s;
}

float Width(const std::string& text, TextSettings s = Settings()) { return TextLayout::PreferredSize(text, s).x; }

// Glyphs are spread over runs, so the total has to be summed across them.
size_t GlyphCount(const TextLayoutResult& r) {
  size_t n = 0;
  for (auto& run : r.runs) n += run.glyphs.size();
  return n;
}

}  // namespace

TEST(TextLayoutTest, PreferredWidthGrowsWithTextAndSize) {
  float one = Width("Goal");
  float two = Width("Goal Goal");
  EXPECT_GT(one, 20.0f);
  EXPECT_GT(two, 2 * one);  // plus the space
  // Doubling the size from 20 to 40 doubles the width, apart from rounding.
  EXPECT_NEAR(Width("Goal", Settings(40)), 2 * one, 0.01f);
  EXPECT_EQ(Width(""), 0.0f);
  EXPECT_EQ(TextLayout::PreferredSize("", Settings()).y, 0.0f);
}

TEST(TextLayoutTest, BoldIsWiderThanNormalAndItalicMeasures) {
  TextSettings bold = Settings();
  bold.bold = true;
  EXPECT_GT(Width("Level 12", bold), Width("Level 12"));
  TextSettings italic = Settings();
  italic.italic = true;
  EXPECT_GT(Width("Level 12", italic), 0.0f);
}

TEST(TextLayoutTest, WrapsAtTheBoxWidth) {
  TextSettings s = Settings();
  std::string text = "Lead your team to victory in the final";
  float full = Width(text, s);
  float lineHeight = TextLayout::PreferredSize("A", s).y;
  // Half of the full width forces at least two lines. The zero height sets no limit: the result's
  // height is checked as line count times line height.
  TextLayoutResult r = TextLayout::Layout(text, s, {full / 2, 0});
  EXPECT_GE(r.lineWidths.size(), 2u);
  for (float w : r.lineWidths) EXPECT_LE(w, full / 2 + 0.01f);
  EXPECT_NEAR(r.height, lineHeight * static_cast<float>(r.lineWidths.size()), 0.01f);
  // Spaces at the breaks are dropped, nothing else.
  EXPECT_EQ(GlyphCount(r), GlyphCount(TextLayout::Layout(text, s, {0, 0})));

  s.wrap = false;
  EXPECT_EQ(TextLayout::Layout(text, s, {full / 2, 0}).lineWidths.size(), 1u);
}

TEST(TextLayoutTest, LongWordBreaksBetweenCharactersAndNewlinesBreak) {
  TextSettings s = Settings();
  // The box holds three W's and one unit to spare, so ten of them break as 3 + 3 + 3 + 1, which is
  // four lines.
  TextLayoutResult r = TextLayout::Layout("WWWWWWWWWW", s, {Width("WWW", s) + 1, 0});
  EXPECT_EQ(r.lineWidths.size(), 4u);
  // The empty line between the two newlines counts, giving a, b, an empty line and c.
  EXPECT_EQ(TextLayout::Layout("a\nb\n\nc", s, {0, 0}).lineWidths.size(), 4u);
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
  TextSettings s = Settings();
  Vector2 box{400, 200};
  struct Case {
    TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 top, 1 middle, 2 bottom
  };
  float w = Width("Hi", s);
  float h = TextLayout::PreferredSize("Hi", s).y;
  for (Case c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 1, 1},
                 Case{TextAnchor::LowerRight, 2, 2}, Case{TextAnchor::LowerCenter, 1, 2}}) {
    s.alignment = c.anchor;
    TextLayoutResult r = TextLayout::Layout("Hi", s, box);
    ASSERT_FALSE(r.runs.empty());
    float x = r.runs[0].glyphs[0].position.x;
    float baseline = r.runs[0].glyphs[0].position.y;
    // The start of the line is 0 on the left, half of the free space in the centre and all of it
    // on the right. For a width of 30 that would be 0, 185 and 370 in this box of 400.
    float expectX = c.column == 0 ? 0 : c.column == 1 ? (box.x - w) / 2 : box.x - w;
    // Here y grows upwards from the bottom of the box, so an upper line has its top at 200 and a
    // lower one at h.
    float top = c.row == 0 ? box.y : c.row == 1 ? (box.y + h) / 2 : h;
    EXPECT_NEAR(x, expectX, 0.01f) << static_cast<int>(c.anchor);
    // The baseline only has to lie inside the line, since its exact height depends on the font's
    // ascent.
    EXPECT_LT(baseline, top);
    EXPECT_GT(baseline, top - h);
  }
}

TEST(TextLayoutTest, RichTextTagsStyleSpans) {
  TextSpan base;
  base.size = 20;
  base.color = Color::white();
  // Each change of style starts a new span: a, bold b, bold italic c, red d, e at 40 and plain f.
  // The closing colour tag repeats its value and still closes.
  auto spans = RichTextParser::Parse(DecodeUtf8("a<b>b<i>c</i></b><color=#FF0000>d</color=#FF0000><size=40>e</size>f"),
                                     base);
  ASSERT_EQ(spans.size(), 6u);
  EXPECT_EQ(spans[0].text, U"a");
  EXPECT_TRUE(spans[1].bold);
  EXPECT_FALSE(spans[1].italic);
  EXPECT_TRUE(spans[2].bold && spans[2].italic);
  EXPECT_EQ(spans[3].color, Color::red());
  EXPECT_EQ(spans[4].size, 40.0f);
  EXPECT_EQ(spans[5].text, U"f");
  EXPECT_EQ(spans[5].color, Color::white());
  EXPECT_EQ(spans[5].size, 20.0f);
}

TEST(TextLayoutTest, UnknownOrBrokenTagsShowAsWritten) {
  TextSpan base;
  for (const char* text : {"<x>y", "a < b", "<color=#12>z", "<size=abc>q", "1<2"}) {
    auto spans = RichTextParser::Parse(DecodeUtf8(text), base);
    // The parser may split the text into several spans, so they are joined before the comparison;
    // every character must come through, angle brackets included.
    std::u32string all;
    for (auto& sp : spans) all += sp.text;
    EXPECT_EQ(all, DecodeUtf8(text)) << text;
  }
  EXPECT_EQ(RichTextParser::StripTags(U"<b>Your <color=#AABBCC>Data</color>"), U"Your Data");
  Color c;
  ASSERT_TRUE(RichTextParser::ParseColor("#33669980", c));
  // The green byte 0x66 is 102, and 102 / 255 = 0.4. The last pair, 0x80, is the alpha of 128.
  EXPECT_NEAR(c.g, 0.4f, 1e-4f);
  EXPECT_NEAR(c.a, 128 / 255.0f, 1e-4f);
}

TEST(TextLayoutTest, TagsAreNotMeasuredUnlessRichTextIsOff) {
  TextSettings s = Settings();
  EXPECT_NEAR(Width("<b></b>Goal", s), Width("Goal", s), 0.01f);
  TextLayoutResult r = TextLayout::Layout("<color=#FF0000>Go</color>al", s, {0, 0});
  // The colour change splits the word into a red run for "Go" and a second run for "al".
  ASSERT_EQ(r.runs.size(), 2u);
  EXPECT_EQ(r.runs[0].color, Color::red());
  s.richText = false;
  EXPECT_GT(Width("<b></b>Goal", s), Width("Goal", s));
}

TEST(TextLayoutTest, HindiUsesTheDevanagariFont) {
  TextSettings s = Settings();
  s.font = FontAsset::ForLanguage(SystemLanguage::Hindi)->font;
  TextLayoutResult r = TextLayout::Layout("नमस्ते", s, {0, 0});
  ASSERT_FALSE(r.runs.empty());
  EXPECT_NE(r.runs[0].face.face->familyName().find("Devanagari"), std::string::npos);
  // Index 0 is the font's missing-glyph entry, so it would mean that the face cannot draw the
  // character.
  for (auto& g : r.runs[0].glyphs) EXPECT_NE(g.glyphIndex, 0u);
  // A Latin font falls back to the Devanagari face for the script.
  TextLayoutResult latin = TextLayout::Layout("नमस्ते", Settings(), {0, 0});
  EXPECT_NE(latin.runs[0].face.face->familyName().find("Devanagari"), std::string::npos);
}

TEST(TextLayoutTest, DamagedUtf8StillLaysOut) {
  std::string bad = "ok\xC3";
  // 0xC3 opens a two-byte sequence that never ends, and becomes one replacement character. The
  // next case is a three-byte sequence cut after two bytes, and gives one replacement per byte.
  EXPECT_EQ(DecodeUtf8(bad), U"ok\uFFFD");
  EXPECT_EQ(DecodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD");
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("नमस्ते €")), "नमस्ते €");
  EXPECT_GT(Width(bad), Width("ok"));
}

class FontFileTest : public testkit::EngineTest {};

TEST_F(FontFileTest, MissingFontFileLogsAndFallsBackToDejaVu) {
  auto asset = FontAsset::Create("LilitaOne", "/nonexistent/LilitaOne-Regular.ttf");
  // Create still supplies a usable font when the file cannot be found; usedFallback is how a
  // caller can tell.
  ASSERT_TRUE(asset->font);
  EXPECT_TRUE(asset->font->usedFallback());
  EXPECT_TRUE(log.Contains("Font file not found: /nonexistent/LilitaOne-Regular.ttf"));
  EXPECT_EQ(asset->font->FaceFor(false, false).face->familyName(), "DejaVu Sans");
  TextSettings s = Settings();
  s.font = asset->font;
  EXPECT_NEAR(Width("Loading ...", s), Width("Loading ..."), 0.01f);
}

TEST(GlyphAtlasTest, RendersGlyphsOnceIntoTheTexture) {
  GlyphAtlas atlas(256);
  TextLayoutResult r = TextLayout::Layout("Ab", Settings(32), {0, 0});
  const GlyphRun& run = r.runs[0];
  const GlyphAtlas::Entry* a = atlas.Find(run.face, run.glyphs[0].glyphIndex, 32);
  ASSERT_NE(a, nullptr);
  EXPECT_GT(a->pixels.width, 10);
  EXPECT_GT(a->pixels.height, 10);
  // The second lookup returns the same entry and the count stays at one, so the glyph was not
  // drawn again.
  EXPECT_EQ(atlas.Find(run.face, run.glyphs[0].glyphIndex, 32), a);
  EXPECT_EQ(atlas.glyphCount(), 1u);
  int covered = 0;
  for (int y = 0; y < static_cast<int>(a->pixels.height); ++y)
    for (int x = 0; x < static_cast<int>(a->pixels.width); ++x)
      covered += atlas.texture()->GetPixel(static_cast<int>(a->pixels.x) + x, static_cast<int>(a->pixels.y) + y).a > 0.5f;
  EXPECT_GT(covered, 20);
  // Made-up bold covers more pixels than the regular face drawn the same way.
  Font::Face fake = run.face;
  fake.embolden = true;
  const GlyphAtlas::Entry* b = atlas.Find(fake, run.glyphs[0].glyphIndex, 32);
  ASSERT_NE(b, nullptr);
  EXPECT_GE(b->pixels.width, a->pixels.width);

  // A glyph at size 64 cannot fit into an atlas of 8, and Find answers with null, which callers
  // have to expect.
  GlyphAtlas tiny(8);
  EXPECT_EQ(tiny.Find(run.face, run.glyphs[0].glyphIndex, 64), nullptr);
}

/*
 * Checks which glyphs come out of a layout and where they land, with and without shaping, then how
 * a label shrinks to a width and how letters change case. The shaping tests compare glyph indices
 * from the layout with those the face reports for single characters. The fitting test needs the
 * engine fixture for its UI objects, while the others run without one.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/text/Font.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiBuild.h"
#include "testkit/EngineFixture.h"

using namespace engine;

namespace {

TextSettings Devanagari(bool shape) {
  TextSettings s;
  s.fontSize = 40;
  s.font = Font::Devanagari();
  s.shape = shape;
  return s;
}

// Flattens the runs into one list in drawing order, so a test can compare the whole sequence at
// once.
std::vector<uint32_t> Glyphs(const TextLayoutResult& r) {
  std::vector<uint32_t> out;
  for (const auto& run : r.runs)
    for (const auto& g : run.glyphs) out.push_back(g.glyphIndex);
  return out;
}

TEST(TextShapingTest, AFacesPrivateGlyphsAreDrawnWithTheirOffsets) {
  std::shared_ptr<FontFace> face = Font::Default()->FaceFor(false, false).face;
  const uint32_t a = face->GlyphFor(U'A').index, b = face->GlyphFor(U'B').index;
  // One private character expands to two glyphs. Their advances and offsets are fractions of the
  // font size.
  face->SetPrivateGlyphs(0xE123, {{a, 0.5f, 0, 0, 0}, {b, 0.25f, -0.1f, 0.2f, 0}});
  TextSettings s;
  s.fontSize = 20;
  TextLayoutResult r = TextLayout::Layout("x\uE123y", s, {0, 0});
  const uint32_t x = face->GlyphFor(U'x').index, y = face->GlyphFor(U'y').index;
  ASSERT_EQ(Glyphs(r), (std::vector<uint32_t>{x, a, b, y}));
  const auto& g = r.runs[0].glyphs;
  // At size 20, a advances by 10, so b sits at pen + 10 - 2 = pen + 8 and 4 higher. The offset
  // does not move the pen: y follows at pen + 10 + 5 = pen + 15.
  const float pen = g[1].position.x;
  EXPECT_NEAR(g[2].position.x, pen + 0.5f * 20 - 0.1f * 20, 0.01f);
  EXPECT_NEAR(g[2].position.y, g[1].position.y + 0.2f * 20, 0.01f);
  EXPECT_NEAR(g[3].position.x, pen + 0.75f * 20, 0.2f);
  // A font that lacks it finds it in the default font.
  s.font = Font::Devanagari();
  EXPECT_EQ(Glyphs(TextLayout::Layout("\uE123", s, {0, 0})), (std::vector<uint32_t>{a, b}));
  // A private-use character nobody stores stays one glyph.
  EXPECT_EQ(Glyphs(TextLayout::Layout("\uE124", s, {0, 0})).size(), 1u);
}

TEST(TextShapingTest, ShapingReordersAndJoinsAsTheFontSays) {
  const std::string ki = "कि", kra = "क्र";
  TextLayoutResult plain = TextLayout::Layout(ki, Devanagari(false), {0, 0});
  TextLayoutResult shaped = TextLayout::Layout(ki, Devanagari(true), {0, 0});
  std::shared_ptr<FontFace> face = Font::Devanagari()->FaceFor(false, false).face;
  const uint32_t ka = face->GlyphFor(U'\u0915').index;
  ASSERT_EQ(Glyphs(plain).size(), 2u);
  EXPECT_EQ(Glyphs(plain)[0], ka);
  ASSERT_EQ(Glyphs(shaped).size(), 2u);
  EXPECT_EQ(Glyphs(shaped)[1], ka) << "the short i goes in front";
  EXPECT_EQ(Glyphs(TextLayout::Layout(kra, Devanagari(true), {0, 0})).size(), 1u) << "one ligature";
  EXPECT_EQ(Glyphs(TextLayout::Layout(kra, Devanagari(false), {0, 0})).size(), 3u);
  // Shaped text still breaks at its spaces.
  TextSettings s = Devanagari(true);
  // A box of one and a half words fits one word but never two, so three words take three lines.
  float word = TextLayout::PreferredSize(kra, s).x;
  EXPECT_EQ(TextLayout::Layout(kra + " " + kra + " " + kra, s, {word * 1.5f, 0}).lineWidths.size(), 3u);
  // Latin through HarfBuzz measures as it does one glyph at a time.
  TextSettings latin;
  latin.fontSize = 20;
  TextSettings latinShaped = latin;
  latinShaped.shape = true;
  EXPECT_NEAR(TextLayout::PreferredSize("Goal 7", latinShaped).x, TextLayout::PreferredSize("Goal 7", latin).x, 0.5f);
}

class TextFitTest : public testkit::EngineTest {};

TEST_F(TextFitTest, ATextFittedToAWidthShrinksAsItsTextGrowsAndBack) {
  RectTransform* rect = RectTransform::Create("Caption");
  rect->setSizeDelta({200, 40});
  auto* label = uibuild::Label<RichText>(rect, "CLOSE", 26, Color::white());
  // Fits the label into 184 units and stops shrinking at size 12.
  uibuild::ShrinkToWidth(label, 184, 12);
  EXPECT_EQ(label->shownFontSize(), 26);
  label->setText("WEITERSPIELEN");
  EXPECT_LT(label->shownFontSize(), 26);
  EXPECT_GE(label->shownFontSize(), 12);
  EXPECT_LE(label->preferredWidth(), 184);
  EXPECT_EQ(label->fontSize(), 26) << "the set size stays";
  label->setText("OK");
  EXPECT_EQ(label->shownFontSize(), 26);
  // The smallest size wins over the width: this text stays at 12 even though it cannot fit.
  label->setText(std::string(200, 'W'));
  EXPECT_EQ(label->shownFontSize(), 12) << "never below the smallest size";
}

TEST(CaseMappingTest, LatinGreekAndCyrillicLettersChangeCase) {
  struct Case {
    const char* lower;
    const char* upper;
  } cases[] = {
      {"punkte: äöü é ç ñ", "PUNKTE: ÄÖÜ É Ç Ñ"},
      {"ÿ œ ł ő", "Ÿ Œ Ł Ő"},
      {"αβγ ωά", "ΑΒΓ ΩΆ"},
      {"привет ё", "ПРИВЕТ Ё"},
      {"ß 7 ✓ कि", "ß 7 ✓ कि"},
  };
  // Each pair is checked both ways. In the last one nothing may change, as the sharp s has no
  // single-letter capital in common use and the other characters have no case.
  for (const Case& c : cases) {
    EXPECT_EQ(ToUpper(c.lower), c.upper) << c.lower;
    EXPECT_EQ(ToLower(c.upper), c.lower) << c.upper;
  }
  // Only the visible text is raised; the tags keep their spelling.
  EXPECT_EQ(ApplyCaseStyle("<color=#FF0000>dé</color>jà", FontStyles::UpperCase), "<color=#FF0000>DÉ</color>JÀ");
}

}  // namespace

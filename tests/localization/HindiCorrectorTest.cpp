/*
 * Checks how Hindi text is turned into a string that can be drawn glyph by glyph.
 * HindiCorrector::Correct works through the ordered rows of gsub, replacing letter sequences with
 * reordered letters and private-use code points; HindiGlyphTable then gives the font glyphs for
 * those code points, and TextWrapper puts the corrected string into the text on its object. The
 * tests follow that path: single words, the order of the table, each row, the font and the
 * component.
 */
#include "localization/HindiCorrector.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/GameObject.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "localization/HindiGlyphTable.h"
#include "localization/TextWrapper.h"
#include "testkit/EngineFixture.h"

namespace {

using Localization::HindiCorrector;
using Localization::HindiGlyphTable;

std::string U8(const std::u32string& s) { return engine::EncodeUtf8(s); }

bool IsPrivateUse(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }

TEST(HindiCorrectorTest, CorrectEdgeCases) {
  // The short i is typed after its letter but drawn before it, so it moves forward. KA, virama,
  // LA, short i comes out as two private-use glyphs followed by the plain LA. A reph goes the
  // other way: RA and virama before KA become one mark after it.
  struct Case {
    const char* what;
    std::u32string in, out;
  } cases[] = {
      {"KA + short i takes its row", U"\u0915\u093F", U"\uF311\u0915"},
      {"NGA + short i has no row: the sign moves", U"\u0919\u093F", U"\u093F\u0919"},
      {"two words are shaped apart", U"\u0919\u093F \u0919\u093F", U"\u093F\u0919 \u093F\u0919"},
      {"a double space stays", U"\u0919\u093F  \u0919\u093F", U"\u093F\u0919  \u093F\u0919"},
      {"a short i at a word's start stays", U"\u093F\u0919", U"\u093F\u0919"},
      {"empty", U"", U""},
      {"no Devanagari", U"GOAL! 7", U"GOAL! 7"},
      {"the half form before a letter with short i", U"\u0915\u094D\u0932\u093F", U"\uF31E\uF33A\u0932"},
      {"a reph", U"\u0930\u094D\u0915", U"\u0915\uF005"},
  };
  for (const Case& c : cases) EXPECT_EQ(HindiCorrector::Correct(U8(c.in)), U8(c.out)) << c.what;
}

// The table's eight groups, in order: where each starts and what its
// sources look like.
TEST(HindiCorrectorTest, TheTableHasItsEightGroupsInOrder) {
  const auto& rows = HindiCorrector::gsub();
  ASSERT_EQ(rows.size(), 160u);
  constexpr char32_t kVirama = 0x094D, kRa = 0x0930, kShortI = 0x093F, kLongII = 0x0940;
  struct Group {
    size_t first, count;
    bool (*fits)(const std::u32string&);
  };
  // Static, so that the lambdas below can use it without a capture; with a capture they would not
  // convert to the plain function pointer in Group.
  static auto isConsonant = [](char32_t c) { return c >= 0x0915 && c <= 0x0939; };
  // The order matters because sequences overlap. Consonant, virama and RA must meet the
  // three-letter rows from 5 on before the two-letter rows from 82 on, which would use up the
  // consonant and virama.
  const Group groups[] = {
      {0, 5, [](const std::u32string& s) { return s.size() == 3 && s[1] == kVirama && s[0] == s[2]; }},
      {5, 30, [](const std::u32string& s) { return s.size() == 3 && s[1] == kVirama && s[2] == kRa; }},
      {35, 37, [](const std::u32string& s) { return s.size() >= 3 && s[0] == kRa && s[1] == kVirama; }},
      {72, 10, [](const std::u32string& s) { return s.size() == 3 && s[1] == kVirama && isConsonant(s[2]); }},
      {82, 28, [](const std::u32string& s) { return s.size() == 2 && s[1] == kVirama; }},
      {110, 16, [](const std::u32string& s) { return s.size() == 2 && isConsonant(s[0]) && !isConsonant(s[1]); }},
      {126, 27, [](const std::u32string& s) { return s.back() == kShortI; }},
      {153, 7, [](const std::u32string& s) { return s.find(kLongII) != std::u32string::npos; }},
  };
  size_t next = 0;
  for (const Group& g : groups) {
    // Each group has to begin where the last one ended, without gap or overlap: 0 + 5 = 5, 5 + 30
    // = 35, and so on up to 153 + 7 = 160.
    EXPECT_EQ(g.first, next);
    for (size_t r = g.first; r < g.first + g.count; ++r) EXPECT_TRUE(g.fits(rows[r].source)) << "row " << r;
    next = g.first + g.count;
  }
  EXPECT_EQ(next, 160u);
  // Pins one row by its index, the fourth of the group that starts at 126. It is the row behind
  // the first case of CorrectEdgeCases.
  EXPECT_EQ(rows[129].source, U"\u0915\u093F");
  for (const auto& row : rows)
    for (char32_t c : row.dest)
      if (IsPrivateUse(c)) {
        EXPECT_TRUE(c >= 0xF000 && c <= 0xF633) << std::hex << static_cast<unsigned>(c);
      }
}

// Each row, applied to its own source written out in plain Devanagari,
// gives its replacement: the earlier rows make the glyphs it starts from.
TEST(HindiCorrectorTest, EveryRowAppliesOnceToItsSource) {
  const auto& rows = HindiCorrector::gsub();
  for (size_t r = 0; r < rows.size(); ++r) {
    std::u32string source = HindiGlyphTable::WrittenOut(r);
    for (char32_t c : source) EXPECT_FALSE(IsPrivateUse(c)) << "row " << r;
    // The whole output is compared, so no later row may change what this row has produced.
    EXPECT_EQ(HindiCorrector::Correct(U8(source)), U8(rows[r].dest)) << "row " << r;
  }
}

// The font we ship draws every code point the table names: each one's
// glyphs come from the font's own shaping, in both its style files.
TEST(HindiGlyphTableTest, TheShippedFontHasAGlyphForEveryCodePoint) {
  std::shared_ptr<engine::Font> font = engine::Font::Devanagari();
  ASSERT_FALSE(font->usedFallback()) << "install fonts-noto-core";
  EXPECT_TRUE(HindiGlyphTable::Install(*font).empty());
  // A set, because several rows can name the same code point.
  std::set<char32_t> named;
  for (const auto& row : HindiCorrector::gsub())
    for (char32_t c : row.dest)
      if (IsPrivateUse(c)) named.insert(c);
  // Stops the test here if a face is missing, since the first face is indexed further down.
  ASSERT_EQ(font->faces().size(), 2u);
  for (const auto& face : font->faces())
    for (char32_t c : named) {
      auto glyphs = face->PrivateGlyphs(c);
      ASSERT_TRUE(glyphs) << std::hex << static_cast<unsigned>(c);
      // Only the second glyph of the doubled ṭa is drawn by the first code point.
      if (c != 0xF61F) {
        EXPECT_FALSE(glyphs->empty()) << std::hex << static_cast<unsigned>(c);
      }
    }
  // KA's reph sits on KA's stem, left of the pen.
  auto reph = font->faces()[0]->PrivateGlyphs(0xF005);
  ASSERT_TRUE(reph && reph->size() == 1);
  // The negative offset draws the mark back over the letter already set, and the zero advance
  // keeps it from pushing the next letter along.
  EXPECT_LT((*reph)[0].xOffset, -0.1f);
  EXPECT_EQ((*reph)[0].advance, 0.0f);
}

class TextWrapperTest : public testkit::EngineTest {};

TEST_F(TextWrapperTest, ShowsItsTextShapedInThePlainTextOnItsObject) {
  engine::GameObject* go = engine::GameObject::Create("Hint");
  auto* label = go->AddComponent<engine::Text>();
  auto* wrapper = go->AddComponent<Localization::TextWrapper>();
  wrapper->text = "कि";
  Frames(1);
  // KA with short i is expected as U+F311 followed by U+0915, the same pair as in
  // CorrectEdgeCases.
  EXPECT_EQ(label->text(), HindiCorrector::Correct("कि"));
  engine::GameObject::Create("Alone")->AddComponent<Localization::TextWrapper>()->text = "कि";
  Frames(1);  // no text to write into: nothing happens
}

}  // namespace

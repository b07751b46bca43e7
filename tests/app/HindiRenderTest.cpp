/*
 * Checks that Hindi text, corrected for a renderer that places glyphs one by one, looks like the
 * same text shaped by HarfBuzz. Samples are built from the rows of the corrector's table and some
 * game words, then served to a localized label through a string table made in memory. Each sample
 * is drawn twice, once by the game's renderer and once by the test's own glyph painter, and the
 * two grey images are compared with some tolerance. Unshaped drawings are measured too, to prove
 * that the comparison can tell the difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/resources/TextAsset.h"
#include "engine/text/Font.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRenderList.h"
#include "frontend/FrontEnd.h"
#include "localization/HindiCorrector.h"
#include "localization/HindiGlyphTable.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedTMPro.h"
#include "testkit/EngineFixture.h"

namespace {

using Localization::HindiCorrector;
using Localization::HindiGlyphTable;
using Localization::LocalizationManager;
using Localization::LocalizedLanguage;
using Localization::LocalizedTMPro;

// Must equal the size of the offscreen frame, because Rendered indexes the pixels with these
// numbers and not with the size it reads back.
constexpr int kWidth = 540, kHeight = 960;
constexpr float kFontSize = 40;
// The Devanagari sign that mutes a consonant's vowel. A sequence that ends in it stands for a half
// form, which needs a letter after it.
constexpr char32_t kVirama = 0x094D;

// A grey image of the screen, rows bottom up.
using Image = std::vector<float>;

// A consonant after a half form that the font spaces as the stored half
// form says (the font kerns some pairs, which glyph-by-glyph drawing cannot).
char32_t FollowerFor(const std::u32string& half, char32_t codePoint) {
  engine::FontFace& face = *engine::Font::Devanagari()->faces().front();
  auto stored = face.PrivateGlyphs(codePoint);
  for (char32_t follower : U"\u092E\u092F\u0924\u0932\u0935\u0926\u0915") {
    auto shaped = face.Shape(half + follower, "hi");
    // A follower fits when it adds exactly one glyph and leaves the advance of the first glyph as
    // stored. If none fits, or nothing is stored for the code point, U+092E is used.
    if (stored && shaped.size() == stored->size() + 1 && shaped.front().advance == stored->front().advance)
      return follower;
  }
  return U'\u092E';
}

// The texts to compare: every row's sequence in a word that shows it (a
// half form before a letter, a sign after one), and words of the game.
std::vector<std::string> Samples() {
  std::vector<std::string> samples;
  const auto& rows = HindiCorrector::gsub();
  // The same index serves the written-out sequence and the corrector's row, so both tables must
  // keep the same order.
  for (size_t r = 0; r < rows.size(); ++r) {
    std::u32string s = HindiGlyphTable::WrittenOut(r);
    if (s.back() == kVirama) s += FollowerFor(s, rows[r].dest.front());
    // These code points are mostly signs that attach to a letter before them. The vowel sign
    // U+093F, for example, becomes U+0928 U+093F.
    if (s.front() >= 0x093A && s.front() <= 0x094F) s.insert(s.begin(), U'\u0928');
    samples.push_back(engine::EncodeUtf8(s));
  }
  for (const char* word : {"हिन्दी", "खेलें", "फिर से खेलें", "लीडरबोर्ड", "रिकॉर्ड", "कृपया", "क्रिकेट", "टॉप स्कोर"})
    samples.push_back(word);
  return samples;
}

// What the game's renderer draws for a Hindi text, offscreen, and the same
// text shaped by HarfBuzz and drawn glyph by glyph with FreeType.
class HindiRenderTest : public testkit::EngineTest {
 protected:
  void SetUp() override {
    frontEnd = std::make_unique<frontend::FrontEnd>(frontend::FrontEndOptions{.window = false});
    if (frontEnd->mode() != frontend::FrontEndMode::Offscreen) GTEST_SKIP() << frontEnd->whyNotWindow();
    // Has to come before Samples(), which looks up private glyphs in this same font through
    // FollowerFor.
    HindiGlyphTable::Install(*engine::Font::Devanagari());
    samples = Samples();
    std::string xml = "<strings>";
    // Sample i gets the name "s" plus i, the tag that Rendered asks for later. The text goes into
    // the XML unescaped, so a sample must not contain quotes, ampersands or angle brackets.
    for (size_t i = 0; i < samples.size(); ++i)
      xml += "<string name=\"s" + std::to_string(i) + "\" text=\"" + samples[i] + "\"/>";
    xml += "</strings>";
    auto hindi = std::make_shared<LocalizedLanguage>();
    hindi->languageName = "Hindi";
    hindi->languageCode = "HI";
    hindi->fontAsset = engine::FontAsset::Named("NotoSansDevanagari");
    hindi->localizedTextFile = std::make_shared<engine::TextAsset>(engine::TextAsset{"strings-HI", xml, {}});
    auto settings = std::make_shared<Localization::LocalizationSettings>();
    settings->localizedLanguages = {hindi};
    LocalizationManager* manager = LocalizationManager::Instance();
    // Takes back the manager's scheduled initialization, as the test calls it itself once its own
    // settings are in place.
    manager->CancelInvoke("Initialize");
    manager->localizationSettings = settings;
    manager->Initialize();

    engine::Transform* canvas = engine::Canvas::Create("Canvas")->transform();
    // White text on plain black makes the red channel alone a measure of how much ink covers a
    // pixel.
    engine::uibuild::Fill(engine::uibuild::Stretched("Black", canvas), {0, 0, 0, 1});
    rect = engine::uibuild::Anchored("Sample", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {500, 120});
    label = rect->gameObject()->AddComponent<LocalizedTMPro>("s0", "");
    label->setFontSize(kFontSize);
    label->setColor({1, 1, 1, 1});
    label->setAlignment(engine::TextAnchor::MiddleLeft);
    label->enableWordWrapping = false;
  }
  void TearDown() override { frontEnd.reset(); }

  Image Rendered(size_t sample) {
    label->SetTxtTag("s" + std::to_string(sample));
    label->localization.LocalizeWithoutFormatting();
    frontEnd->Render();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(frontEnd->ReadFrame(rgba, w, h));
    Image out(static_cast<size_t>(kWidth) * kHeight);
    // Reads only the red byte of each pixel, scaled to 0 to 1, so that 51 becomes 0.2.
    for (size_t i = 0; i < out.size(); ++i) out[i] = rgba[i * 4] / 255.0f;
    return out;
  }

  // Laid out in the label's box, placed as the renderer places glyphs.
  Image Drawn(const std::string& text, bool shape) {
    engine::TextSettings s = engine::RichTextSettings(label->font(), label->fontStyle(), true, false);
    s.fontSize = kFontSize;
    s.alignment = engine::TextAnchor::MiddleLeft;
    s.shape = shape;
    engine::Rect r = rect->rect();
    engine::Vector3 origin = rect->TransformPoint({r.x, r.y, 0});
    Image out(static_cast<size_t>(kWidth) * kHeight, 0.0f);
    auto runs = engine::PlaceGlyphs(engine::TextLayout::Layout(text, s, {r.width, r.height}), {origin.x, origin.y},
                                    rect->lossyScale().x);
    for (const engine::ScreenGlyphRun& run : runs)
      for (const engine::PositionedGlyph& g : run.glyphs) {
        engine::GlyphBitmap bm = run.face.face->Render(g.glyphIndex, static_cast<int>(std::lround(run.pixelSize)),
                                                      run.face.embolden, run.face.slant);
        int x0 = static_cast<int>(std::round(g.position.x + static_cast<float>(bm.left)));
        // bm.top measures from the baseline up to the bitmap's top row, so taking off the height
        // gives the bottom row. With the baseline at 480, a top of 30 and a height of 38, the
        // glyph starts at row 472.
        int y0 = static_cast<int>(std::round(g.position.y + static_cast<float>(bm.top - bm.height)));
        for (int y = 0; y < bm.height; ++y)
          for (int x = 0; x < bm.width; ++x) {
            // Bitmap rows run from the top down and the image from the bottom up, so row 0 lands
            // on the highest line of the glyph.
            int px = x0 + x, py = y0 + (bm.height - 1 - y);
            if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) continue;
            float& v = out[static_cast<size_t>(py) * kWidth + static_cast<size_t>(px)];
            float c = bm.coverage[static_cast<size_t>(y * bm.width + x)] / 255.0f;
            // Overlapping glyphs build up without passing 1: a coverage of 0.5 over 0.5 gives
            // 0.75.
            v = v + c * (1 - v);
          }
      }
    return out;
  }

  // How far two images are apart: the difference of their 3 x 3 averages
  // (a pixel of shift costs little), over the ink.
  static double Distance(const Image& a, const Image& b) {
    // Coordinates are clamped at the borders, so nine values are always summed and the division by
    // 9 holds there too.
    auto blur = [](const Image& img, int x, int y) {
      float sum = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          sum += img[static_cast<size_t>(std::clamp(y + dy, 0, kHeight - 1)) * kWidth +
                     static_cast<size_t>(std::clamp(x + dx, 0, kWidth - 1))];
      return sum / 9;
    };
    double diff = 0, ink = 0;
    // Only a band centred on row 480, the middle of the screen where the label is anchored, is
    // compared.
    for (int y = 330; y < 630; ++y)
      for (int x = 0; x < kWidth; ++x) {
        diff += std::fabs(blur(a, x, y) - blur(b, x, y));
        ink += std::max(a[static_cast<size_t>(y) * kWidth + x], b[static_cast<size_t>(y) * kWidth + x]);
      }
    // Two blank images count as far apart, so a text that draws nothing cannot pass. For scale, a
    // single white pixel shifted sideways by one differs by 6/9 over an ink of 2, about 0.33,
    // where an unblurred comparison would give 1.
    return ink > 0 ? diff / ink : 1;
  }

  std::unique_ptr<frontend::FrontEnd> frontEnd;
  std::vector<std::string> samples;
  // Points into the scene built by SetUp and doesn't own it, as does the label below.
  engine::RectTransform* rect = nullptr;
  LocalizedTMPro* label = nullptr;
};

TEST_F(HindiRenderTest, CorrectedTextsLookAsHarfBuzzShapesThem) {
  constexpr double kClose = 0.12;
  int naiveFar = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    SCOPED_TRACE(samples[i]);
    Image shown = Rendered(i);
    Image shaped = Drawn(samples[i], true);
    const double distance = Distance(shown, shaped);
    EXPECT_LT(distance, kClose) << "sample " << i;
    // The same text drawn as it is, without the correction, is far off.
    if (Distance(Drawn(samples[i], false), shaped) >= kClose) ++naiveFar;
  }
  // Without this, a distance too forgiving to notice missing shaping would let every sample pass.
  // More than half of the samples must look wrong when drawn unshaped.
  EXPECT_GT(naiveFar, static_cast<int>(samples.size()) / 2) << "the comparison tells shaped from unshaped text";
}

}  // namespace

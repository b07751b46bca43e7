#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One glyph of a shaped run: its index in the face, its advance and its
// offset from the pen position, in ems.
struct ShapedGlyph {
  uint32_t index = 0;
  float advance = 0;
  float xOffset = 0, yOffset = 0;  // y up
  uint32_t cluster = 0;            // the shaped text's character it starts from
  bool operator==(const ShapedGlyph&) const = default;
};

// A coverage bitmap of one glyph, rows from the top down.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;  // from the pen position on the baseline, y up
  std::vector<uint8_t> coverage;
};

// One font file opened with FreeType. Metrics are kept in ems (font units
// over units per em), so one cache serves every size; kerning likewise.
class FontFace {
 public:
  struct Glyph {
    uint32_t index = 0;  // 0: the file has no glyph for the character
    float advance = 0;   // ems
  };

  // Opened once per path; null (and an error log line) when unreadable.
  static std::shared_ptr<FontFace> Open(const std::string& path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& path() const { return path_; }
  const std::string& familyName() const { return family_; }
  float ascender() const { return ascender_; }  // ems, positive
  float descender() const { return descender_; }  // ems, negative
  float lineHeight() const { return lineHeight_; }  // ems

  Glyph GlyphFor(char32_t character);
  bool HasGlyph(char32_t character) { return GlyphFor(character).index != 0; }
  float Kerning(uint32_t left, uint32_t right);  // ems
  // The glyphs HarfBuzz gives a run of text: reordered, joined into
  // ligatures and with marks placed by the font's own tables.
  // `language` is a BCP 47 tag ("hi"); empty lets HarfBuzz choose.
  std::vector<ShapedGlyph> Shape(std::u32string_view text, const std::string& language = "");

  // Glyph sequences stored under private-use code points (a text shaped
  // ahead of time names them so that plain layout draws them).
  void SetPrivateGlyphs(char32_t codePoint, std::vector<ShapedGlyph> glyphs);
  std::optional<std::vector<ShapedGlyph>> PrivateGlyphs(char32_t codePoint) const;
  bool HasPrivateGlyphs() const;

  // Rasterized at a pixel size, with bold and slant made up by FreeType
  // for files that have no such variant.
  GlyphBitmap Render(uint32_t glyphIndex, int pixelSize, bool embolden, bool slant);

  // Extra advance of made-up bold, in ems (FreeType's emboldening strength).
  static constexpr float kEmboldenAdvance = 1.0f / 24.0f;

 private:
  struct Handle;
  FontFace() = default;

  mutable std::mutex mutex_;
  std::unique_ptr<Handle> handle_;
  std::string path_, family_;
  float ascender_ = 0, descender_ = 0, lineHeight_ = 0, unitsPerEm_ = 1;
  bool hasKerning_ = false;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, float> kerning_;
  std::unordered_map<char32_t, std::vector<ShapedGlyph>> privateGlyphs_;
};

}  // namespace engine

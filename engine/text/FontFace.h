#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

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
  // Rasterized at a pixel size, with bold and slant made up by FreeType
  // for files that have no such variant.
  GlyphBitmap Render(uint32_t glyphIndex, int pixelSize, bool embolden, bool slant);

  // Extra advance of made-up bold, in ems (FreeType's emboldening strength).
  static constexpr float kEmboldenAdvance = 1.0f / 24.0f;

 private:
  struct Handle;
  FontFace() = default;

  std::mutex mutex_;
  std::unique_ptr<Handle> handle_;
  std::string path_, family_;
  float ascender_ = 0, descender_ = 0, lineHeight_ = 0, unitsPerEm_ = 1;
  bool hasKerning_ = false;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, float> kerning_;
};

}  // namespace engine

#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/FontFace.h"

namespace engine {

// The files Debian ships for the fonts the game uses.
namespace SystemFonts {
inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kDejaVuSansOblique = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
inline constexpr const char* kDejaVuSansBoldOblique = "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
inline constexpr const char* kNotoSansDevanagari = "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf";
inline constexpr const char* kNotoSansDevanagariBold = "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf";
}  // namespace SystemFonts

// A typeface with up to four style files. A missing style is made up from
// the regular file at draw time (emboldened, slanted).
class Font {
 public:
  struct Files {
    std::string regular, bold, italic, boldItalic;
  };
  struct Face {
    std::shared_ptr<FontFace> face;
    bool embolden = false;  // made-up bold
    bool slant = false;     // made-up italic
  };
  struct PrivateGlyphRun {
    Face face;
    std::vector<ShapedGlyph> glyphs;
  };

  // A font whose regular file cannot be opened logs an error and uses the
  // default font's files instead.
  static std::shared_ptr<Font> Create(std::string name, const Files& files);
  static std::shared_ptr<Font> FromFile(std::string name, const std::string& path) {
    return Create(std::move(name), Files{path, "", "", ""});
  }
  // DejaVu Sans.
  static std::shared_ptr<Font> Default();
  // Noto Sans Devanagari, for Hindi.
  static std::shared_ptr<Font> Devanagari();

  std::string name;
  bool usedFallback() const { return usedFallback_; }
  Face FaceFor(bool bold, bool italic) const;
  // The face for a character: this font's, else the default's, else the
  // Devanagari font's, so texts in another script still show.
  Face FaceFor(char32_t character, bool bold, bool italic) const;
  float lineHeight() const;  // ems, of the regular face
  // The glyphs stored under a private-use code point in the face for the
  // style (the regular face, made up, when that style has none), in this
  // font, else the default's, else the Devanagari font's.
  std::optional<PrivateGlyphRun> PrivateGlyphsFor(char32_t codePoint, bool bold, bool italic) const;
  // The faces of its style files, regular first.
  std::vector<std::shared_ptr<FontFace>> faces() const;

 private:
  std::shared_ptr<FontFace> regular_, bold_, italic_, boldItalic_;
  bool usedFallback_ = false;
};

}  // namespace engine

/*
 * Groups the style files of a typeface and picks a face for each request. Create opens the files,
 * and FaceFor chooses the closest style, with flags for what must be made up at draw time. When a
 * font lacks a character or a private-use code point, the search goes on through the default font
 * and then the Devanagari one. Those two are built once, on first use, and shared from then on.
 */
#include "engine/text/Font.h"

#include <filesystem>
#include <iterator>

#include "engine/Log.h"

namespace engine {
namespace {

std::shared_ptr<FontFace> OpenIfPresent(const std::string& path) {
  // An empty path means that the style was not supplied, so nothing is logged.
  if (path.empty()) return nullptr;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Debug::LogError("Font file not found: " + path);
    return nullptr;
  }
  return FontFace::Open(path);
}

}  // namespace

std::shared_ptr<Font> Font::Create(std::string name, const Files& files) {
  auto f = std::make_shared<Font>();
  f->name = std::move(name);
  f->regular_ = OpenIfPresent(files.regular);
  if (!f->regular_) {
    // Default() itself comes through here, so asking it for a fallback would re-enter its own
    // static initialisation. The font is returned without faces instead.
    if (files.regular == SystemFonts::kDejaVuSans) {
      Debug::LogError("The default font is missing: install fonts-dejavu-core");
      return f;
    }
    Debug::LogError("Font " + f->name + ": using DejaVu Sans in place of " + files.regular);
    auto fallback = Default();
    f->regular_ = fallback->regular_;
    f->bold_ = fallback->bold_;
    f->italic_ = fallback->italic_;
    f->boldItalic_ = fallback->boldItalic_;
    f->usedFallback_ = true;
    return f;
  }
  f->bold_ = OpenIfPresent(files.bold);
  f->italic_ = OpenIfPresent(files.italic);
  f->boldItalic_ = OpenIfPresent(files.boldItalic);
  return f;
}

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font = Create("DejaVuSans", {SystemFonts::kDejaVuSans, SystemFonts::kDejaVuSansBold,
                                                           SystemFonts::kDejaVuSansOblique,
                                                           SystemFonts::kDejaVuSansBoldOblique});
  return font;
}

std::shared_ptr<Font> Font::Devanagari() {
  static std::shared_ptr<Font> font =
      Create("NotoSansDevanagari", {SystemFonts::kNotoSansDevanagari, SystemFonts::kNotoSansDevanagariBold, "", ""});
  return font;
}

Font::Face Font::FaceFor(bool bold, bool italic) const {
  if (bold && italic && boldItalic_) return {boldItalic_, false, false};
  // A real bold file, slanted, is preferred to a real italic one, emboldened. The Devanagari font
  // names no italic files, so bold italic gives its bold file with `slant` set.
  if (bold && italic && bold_) return {bold_, false, true};
  if (bold && italic && italic_) return {italic_, true, false};
  if (bold && !italic && bold_) return {bold_, false, false};
  if (italic && !bold && italic_) return {italic_, false, false};
  return {regular_, bold, italic};
}

Font::Face Font::FaceFor(char32_t character, bool bold, bool italic) const {
  Face own = FaceFor(bold, italic);
  if (!own.face || own.face->HasGlyph(character) || character == U'\n') return own;
  for (const Font* other : {Default().get(), Devanagari().get()}) {
    if (other == this) continue;
    Face f = other->FaceFor(bold, italic);
    if (f.face && f.face->HasGlyph(character)) return f;
  }
  return own;
}

std::optional<Font::PrivateGlyphRun> Font::PrivateGlyphsFor(char32_t codePoint, bool bold, bool italic) const {
  const Font* searched[] = {this, Default().get(), Devanagari().get()};
  for (size_t i = 0; i < std::size(searched); ++i) {
    const Font* font = searched[i];
    // This font may itself be one of the two fallbacks, and it has already been searched as entry
    // 0.
    if (i > 0 && font == this) continue;
    Face styled = font->FaceFor(bold, italic);
    if (styled.face)
      if (auto glyphs = styled.face->PrivateGlyphs(codePoint)) return PrivateGlyphRun{styled, std::move(*glyphs)};
    // The regular face is tried only if it was not the one just searched, and the requested styles
    // are then all made up.
    if (font->regular_ && font->regular_ != styled.face)
      if (auto glyphs = font->regular_->PrivateGlyphs(codePoint))
        return PrivateGlyphRun{{font->regular_, bold, italic}, std::move(*glyphs)};
  }
  return std::nullopt;
}

std::vector<std::shared_ptr<FontFace>> Font::faces() const {
  std::vector<std::shared_ptr<FontFace>> out;
  for (const auto& f : {regular_, bold_, italic_, boldItalic_})
    if (f) out.push_back(f);
  return out;
}

float Font::lineHeight() const { return regular_ ? regular_->lineHeight() : 1.2f; }

}  // namespace engine

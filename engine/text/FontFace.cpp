/*
 * Opens font files with FreeType and provides their metrics, glyphs, shaping and bitmaps. Open
 * shares one face per path for as long as somebody holds it. Metrics and shaped positions are in
 * ems, that is font units divided by the units per em, whereas Render works in pixels. HarfBuzz
 * does the shaping from its own reading of the same file. A mutex in each face guards its caches
 * and its FreeType handle, whose current glyph is overwritten by each load.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <hb.h>

#include <map>

#include "engine/Log.h"

namespace engine {
namespace {

FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) Debug::LogError("FreeType could not start; no text can be laid out");
    return l;
  }();
  return lib;
}

std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}

// Weak pointers, so the cache does not keep a face open; an expired entry stays until Open fills
// it again.
std::map<std::string, std::weak_ptr<FontFace>>& Cache() {
  static std::map<std::string, std::weak_ptr<FontFace>> cache;
  return cache;
}

}  // namespace

struct FontFace::Handle {
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;  // opened on the first Shape
  ~Handle() {
    if (shaper) hb_font_destroy(shaper);
    if (face) FT_Done_Face(face);
  }
};

std::shared_ptr<FontFace> FontFace::Open(const std::string& path) {
  std::lock_guard lock(CacheMutex());
  if (auto cached = Cache()[path].lock()) return cached;
  FT_Library lib = Library();
  FT_Face face = nullptr;
  if (!lib || FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
    Debug::LogError("Font file could not be opened: " + path);
    return nullptr;
  }
  std::shared_ptr<FontFace> f(new FontFace());
  f->handle_ = std::make_unique<Handle>();
  f->handle_->face = face;
  f->path_ = path;
  f->family_ = face->family_name ? face->family_name : "";
  // 1000 stands in when the file gives no em size, since the lines below divide by it. With 2048
  // units per em, an advance of 1024 is 0.5 em.
  f->unitsPerEm_ = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 1000.0f;
  f->ascender_ = static_cast<float>(face->ascender) / f->unitsPerEm_;
  f->descender_ = static_cast<float>(face->descender) / f->unitsPerEm_;
  f->lineHeight_ = static_cast<float>(face->height) / f->unitsPerEm_;
  f->hasKerning_ = FT_HAS_KERNING(face);
  Cache()[path] = f;
  return f;
}

FontFace::~FontFace() = default;

FontFace::Glyph FontFace::GlyphFor(char32_t character) {
  std::lock_guard lock(mutex_);
  if (auto it = glyphs_.find(character); it != glyphs_.end()) return it->second;
  Glyph g;
  FT_Face face = handle_->face;
  // 0, the missing-glyph index, for a character that the font lacks; that result is cached like
  // the others.
  g.index = FT_Get_Char_Index(face, character);
  // Unscaled loading returns font units, so the pixel size last set by Render has no effect here.
  if (FT_Load_Glyph(face, g.index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
    g.advance = static_cast<float>(face->glyph->advance.x) / unitsPerEm_;
  glyphs_[character] = g;
  return g;
}

float FontFace::Kerning(uint32_t left, uint32_t right) {
  if (!hasKerning_ || left == 0 || right == 0) return 0;
  std::lock_guard lock(mutex_);
  // Both indices fit in one ordered key: 5 then 7 gives 5 * 2^32 + 7, while 7 then 5 is another
  // entry.
  uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
  if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
  FT_Vector k{0, 0};
  FT_Get_Kerning(handle_->face, left, right, FT_KERNING_UNSCALED, &k);
  float v = static_cast<float>(k.x) / unitsPerEm_;
  kerning_[key] = v;
  return v;
}

std::vector<ShapedGlyph> FontFace::Shape(std::u32string_view text, const std::string& language) {
  std::lock_guard lock(mutex_);
  if (!handle_->shaper) {
    hb_blob_t* blob = hb_blob_create_from_file(path_.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    handle_->shaper = hb_font_create(face);  // scaled in font units
    // These calls drop only the local references; the shaper keeps the face and its data alive.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()), 0,
                      static_cast<int>(text.size()));
  hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(HB_BUFFER_FLAG_BOT | HB_BUFFER_FLAG_EOT |
                                                             HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES));
  // Set before the guess below, which fills in only what is still unset.
  if (!language.empty()) hb_buffer_set_language(buffer, hb_language_from_string(language.c_str(), -1));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(handle_->shaper, buffer, nullptr, 0);
  unsigned count = 0;
  // After shaping, `codepoint` holds a glyph index and `cluster` the position in `text` that it
  // came from. The glyph count can differ from the text length.
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  const float em = static_cast<float>(hb_face_get_upem(hb_font_get_face(handle_->shaper)));
  std::vector<ShapedGlyph> glyphs;
  glyphs.reserve(count);
  for (unsigned i = 0; i < count; ++i)
    glyphs.push_back({info[i].codepoint, static_cast<float>(pos[i].x_advance) / em,
                      static_cast<float>(pos[i].x_offset) / em, static_cast<float>(pos[i].y_offset) / em,
                      info[i].cluster});
  hb_buffer_destroy(buffer);
  return glyphs;
}

void FontFace::SetPrivateGlyphs(char32_t codePoint, std::vector<ShapedGlyph> glyphs) {
  std::lock_guard lock(mutex_);
  privateGlyphs_[codePoint] = std::move(glyphs);
}

std::optional<std::vector<ShapedGlyph>> FontFace::PrivateGlyphs(char32_t codePoint) const {
  std::lock_guard lock(mutex_);
  auto it = privateGlyphs_.find(codePoint);
  if (it == privateGlyphs_.end()) return std::nullopt;
  // A copy, so the caller's glyphs stay valid after the lock is released.
  return it->second;
}

bool FontFace::HasPrivateGlyphs() const {
  std::lock_guard lock(mutex_);
  return !privateGlyphs_.empty();
}

GlyphBitmap FontFace::Render(uint32_t glyphIndex, int pixelSize, bool embolden, bool slant) {
  std::lock_guard lock(mutex_);
  GlyphBitmap out;
  FT_Face face = handle_->face;
  if (pixelSize <= 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return out;
  // Embedded bitmaps are skipped because slanting needs an outline. Both made-up styles must be
  // applied before the glyph is rasterised.
  if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return out;
  FT_GlyphSlot slot = face->glyph;
  if (embolden) FT_GlyphSlot_Embolden(slot);
  if (slant) FT_GlyphSlot_Oblique(slot);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
  const FT_Bitmap& bm = slot->bitmap;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  // FreeType's rows lie `pitch` bytes apart, while `coverage` is packed: in a glyph 5 wide, x = 2
  // on row 1 goes to index 7. The pixels are copied because the next glyph load reuses the slot.
  out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.coverage[static_cast<size_t>(y * out.width + x)] = bm.buffer[y * bm.pitch + x];
  return out;
}

}  // namespace engine

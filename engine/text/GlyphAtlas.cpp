/*
 * Rasterizes glyphs on first use and packs them left to right into rows of one square texture.
 * Find looks a glyph up by face, index, pixel size and made-up style; on a miss it renders the
 * bitmap, copies it at the shelf cursor and records where it went. Entries sit in a map, so a
 * returned pointer holds until Clear, which resets entries, cursor and pixels together.
 */
#include "engine/text/GlyphAtlas.h"

namespace engine {

namespace {
constexpr int kPadding = 1;
}

GlyphAtlas::GlyphAtlas(int size) : size_(size), texture_(std::make_shared<Texture2D>(size, size)) {
  texture_->name = "GlyphAtlas";
}

void GlyphAtlas::Clear() {
  entries_.clear();
  keepAlive_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  auto& px = texture_->mutablePixels();
  std::fill(px.begin(), px.end(), uint8_t{0});
}

const GlyphAtlas::Entry* GlyphAtlas::Find(const Font::Face& face, uint32_t glyphIndex, int pixelSize) {
  if (!face.face) return nullptr;
  Key key{face.face.get(), glyphIndex, pixelSize, face.embolden, face.slant};
  if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
  GlyphBitmap bm = face.face->Render(glyphIndex, pixelSize, face.embolden, face.slant);
  // A bitmap too big for even an empty atlas gives null here, before the shelf cursor moves.
  if (bm.width + kPadding > size_ || bm.height + kPadding > size_) return nullptr;
  if (shelfX_ + bm.width + kPadding > size_) {
    // The next shelf starts above the tallest bitmap of this one: a first shelf 20 high puts it at
    // row 21.
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + bm.height + kPadding > size_) return nullptr;
  auto& px = texture_->mutablePixels();
  for (int y = 0; y < bm.height; ++y) {
    // Bitmap rows run top down, texture rows bottom up.
    int row = shelfY_ + (bm.height - 1 - y);
    for (int x = 0; x < bm.width; ++x) {
      size_t i = (static_cast<size_t>(row) * static_cast<size_t>(size_) + static_cast<size_t>(shelfX_ + x)) * 4;
      px[i] = px[i + 1] = px[i + 2] = 255;
      px[i + 3] = bm.coverage[static_cast<size_t>(y * bm.width + x)];
    }
  }
  // The offset's y is top minus height: top 10 and height 12 give -2, two pixels below the
  // baseline.
  Entry e{{static_cast<float>(shelfX_), static_cast<float>(shelfY_), static_cast<float>(bm.width),
           static_cast<float>(bm.height)},
          {static_cast<float>(bm.left), static_cast<float>(bm.top - bm.height)}};
  shelfX_ += bm.width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, bm.height);
  // The key holds only a raw face pointer. Keeping the face open stops a new face from reusing
  // that address and matching old entries.
  keepAlive_[key] = face.face;
  return &(entries_[key] = e);
}

}  // namespace engine

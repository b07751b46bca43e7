#pragma once
#include <map>
#include <memory>
#include <tuple>

#include "engine/assets/Texture2D.h"
#include "engine/text/TextLayout.h"

namespace engine {

// Glyph bitmaps packed into one texture (white, coverage in alpha) for a
// front end to draw glyph runs from. Shelves fill from the bottom row up.
class GlyphAtlas {
 public:
  struct Entry {
    Rect pixels;     // in the texture, y up from its bottom row
    Vector2 offset;  // bitmap's lower left from the pen position, in pixels, y up
  };

  explicit GlyphAtlas(int size = 1024);

  // The glyph rasterized at a pixel size, on first use. Null when the atlas
  // is full: Clear it and draw again.
  const Entry* Find(const Font::Face& face, uint32_t glyphIndex, int pixelSize);
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  size_t glyphCount() const { return entries_.size(); }
  void Clear();

 private:
  using Key = std::tuple<const FontFace*, uint32_t, int, bool, bool>;
  int size_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::shared_ptr<Texture2D> texture_;
  std::map<Key, Entry> entries_;
  std::map<Key, std::shared_ptr<FontFace>> keepAlive_;  // faces stay open while the atlas names them
};

}  // namespace engine

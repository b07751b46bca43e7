#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/media/RgbTable.h"

namespace engine {

enum class GifPaletteMode {
  Fixed,      // 6 x 7 x 6 levels with ordered dithering
  MedianCut,  // one palette fitted to all the frames
};

// The colours of an encoded GIF and the mapping of pixels onto them.
class GifPalette {
 public:
  static GifPalette Fixed();
  // Fitted to the colours of the frames: exact when there are 256 or fewer;
  // else median cut over the distinct colours weighted by their counts,
  // always splitting the box with the largest squared error.
  static GifPalette MedianCut(const ColorHistogram& colours);

  const std::vector<std::array<uint8_t, 3>>& colors() const { return colors_; }
  // Palette indices of an RGBA image, pixel for pixel; safe from many threads.
  void Map(const uint8_t* rgba, int width, int height, uint8_t* out) const;

 private:
  uint8_t Nearest(uint32_t rgb) const;

  std::vector<std::array<uint8_t, 3>> colors_;
  bool fixed_ = true;
  RgbTable index_;  // fitted palette: every colour it was fitted to, to its entry
};

}  // namespace engine

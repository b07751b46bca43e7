#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

enum class GifPaletteMode {
  Fixed,      // 6 x 7 x 6 levels with ordered dithering
  MedianCut,  // one palette fitted to all the frames
};

// The colours of an encoded GIF and the mapping of pixels onto them.
class GifPalette {
 public:
  static GifPalette Fixed();
  // From the RGBA frames (alpha ignored); exact when they hold 256 colours or fewer.
  static GifPalette MedianCut(const std::vector<const std::vector<uint8_t>*>& frames);

  const std::vector<std::array<uint8_t, 3>>& colors() const { return colors_; }
  // Palette indices of an RGBA image, pixel for pixel.
  void Map(const uint8_t* rgba, int width, int height, uint8_t* out) const;

 private:
  uint8_t Nearest(uint8_t r, uint8_t g, uint8_t b) const;

  std::vector<std::array<uint8_t, 3>> colors_;
  bool fixed_ = true;
  std::vector<uint8_t> lookup_;  // 5-5-5 bits of colour to index, for the fitted palette
  std::vector<uint32_t> exact_;  // sorted colours when they all fit (index by search)
};

}  // namespace engine

/*
 * Writes a bottom-up RGBA buffer to a PNG file through libpng's simplified API and reports failure
 * as text.
 */
#include "frontend/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace frontend {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
  // A 2 x 2 image needs at least 16 bytes. Multiplying as size_t keeps large sizes from
  // overflowing int.
  if (width < 1 || height < 1 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "no pixels to write";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // A negative stride writes the bottom row last, so the file reads top down.
  auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  // On failure libpng leaves its reason in image.message.
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), stride, nullptr)) {
    error = "cannot write " + path + ": " + image.message;
    return false;
  }
  return true;
}

}  // namespace frontend

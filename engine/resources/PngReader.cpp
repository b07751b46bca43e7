/*
 * Decodes a PNG in memory with libpng's simplified API: read the header, check the size, convert
 * the pixels to 8-bit RGBA and hand the buffer to a texture. Failures leave through one lambda,
 * which prefers libpng's own message and frees its state.
 */
#include "engine/resources/PngReader.h"

#include <png.h>

#include <cstring>

namespace engine {

namespace {
// Checked before the pixel buffer is allocated; at the limit that buffer takes 8192 * 8192 * 4
// bytes, or 256 MiB.
constexpr png_uint_32 kMaxSide = 8192;
}

std::shared_ptr<Texture2D> PngReader::Read(const std::vector<uint8_t>& bytes, std::string name, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  auto fail = [&](const char* why) -> std::shared_ptr<Texture2D> {
    if (error) *error = image.message[0] ? image.message : why;
    png_image_free(&image);
    return nullptr;
  };
  if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return fail("not a PNG");
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide)
    return fail("implausible size");
  image.format = PNG_FORMAT_RGBA;
  int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  // A negative stride fills the rows from the bottom up.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image)),
                             nullptr))
    return fail("damaged PNG");
  auto tex = std::make_shared<Texture2D>();
  tex->name = std::move(name);
  tex->SetPixels(w, h, std::move(pixels));
  png_image_free(&image);
  return tex;
}

}  // namespace engine

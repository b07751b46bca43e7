/*
 * Decodes a PNG with libpng's simplified interface: the header gives the size, the buffer is
 * allocated to fit, and the decoded pixels move into a texture wrapped by a sprite.
 */
#include "game/ResourceSprite.h"

#include <png.h>

#include <filesystem>

#include "engine/Application.h"

std::shared_ptr<engine::Sprite> LoadResourceSprite(const std::string& path) {
  std::string file = engine::Application::assetsPath() + "/" + path + ".png";
  std::error_code ec;
  // The error_code form reports a failed lookup as false instead of throwing.
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return nullptr;
  // Must be set before the buffer is sized: four bytes a pixel makes a 2 by 3 image 24 bytes.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  // A negative stride stores the rows bottom-up, as textures hold them.
  auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
    png_image_free(&image);
    return nullptr;
  }
  auto texture = std::make_shared<engine::Texture2D>();
  texture->name = path;
  texture->SetPixels(static_cast<int>(image.width), static_cast<int>(image.height), std::move(pixels));
  return engine::Sprite::Create(std::move(texture), path);
}

/*
 * Manages the pixel buffer of an offscreen target, which Create allocates and a release frees.
 * Reading a target that is not created gives a new texture of its size instead of failing.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), depth_(depth) {}

bool RenderTexture::Create() {
  // Four bytes a pixel, zeroed; a second Create keeps what is already drawn.
  if (!created_) pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  created_ = true;
  return true;
}

void RenderTexture::Release() {
  pixels_.clear();
  pixels_.shrink_to_fit();
  created_ = false;
}

std::shared_ptr<Texture2D> RenderTexture::ReadPixels() const {
  if (!created_) return std::make_shared<Texture2D>(width_, height_);
  auto tex = std::make_shared<Texture2D>();
  tex->SetPixels(width_, height_, pixels_);
  return tex;
}

std::shared_ptr<Texture2D> RenderTexture::ReleaseIntoTexture() {
  if (!created_) return std::make_shared<Texture2D>(width_, height_);
  auto tex = std::make_shared<Texture2D>();
  tex->SetPixels(width_, height_, std::move(pixels_));
  // Resets created_ too, so a later Create allocates a fresh buffer.
  Release();
  return tex;
}

}  // namespace engine

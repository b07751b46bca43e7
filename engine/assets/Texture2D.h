#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// An RGBA8 image in memory, rows from the bottom up as the renderer reads
// them. Renderers re-upload it when `version` changes.
class Texture2D {
 public:
  Texture2D() = default;
  Texture2D(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width * height) * 4) {}

  std::string name;
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& mutablePixels() {
    ++version_;
    return pixels_;
  }
  void SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
  }
  Color GetPixel(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return Color::FromBytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
  }
  uint64_t version() const { return version_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

// A rectangle of a texture drawn by UI images.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture2D> texture;
  Rect rect;                // pixels within the texture
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> tex, std::string name = "") {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->rect = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    s->texture = std::move(tex);
    return s;
  }
};

}  // namespace engine

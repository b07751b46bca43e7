#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"

namespace engine {

// An offscreen target a camera draws into. The renderer fills `pixels`
// (RGBA8, rows from the bottom up); without a renderer they stay blank.
class RenderTexture {
 public:
  RenderTexture(int width, int height, int depth = 24);

  std::string name;
  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }  // bits of the depth buffer: 0, 16 or 24

  bool Create();
  void Release();
  bool IsCreated() const { return created_; }

  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& mutablePixels() { return pixels_; }
  // A copy of the current contents as a texture of the same size.
  std::shared_ptr<Texture2D> ReadPixels() const;
  // The contents handed over as a texture, without a copy, and the target
  // released (a frame filmed once is never drawn into again).
  std::shared_ptr<Texture2D> ReleaseIntoTexture();

 private:
  int width_, height_, depth_;
  bool created_ = false;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine

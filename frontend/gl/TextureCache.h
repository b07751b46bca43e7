#pragma once
#include <memory>
#include <unordered_map>

#include "engine/assets/Texture2D.h"
#include "frontend/gl/Gl.h"

namespace frontend {

// GL copies of the engine's textures, re-uploaded when a texture's version
// changes and dropped once the texture itself is gone.
class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A 1x1 white texture stands in for none.
  GLuint Get(const std::shared_ptr<engine::Texture2D>& texture);
  GLuint white() const { return white_; }
  void DropUnused();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<engine::Texture2D> source;
    GLuint name = 0;
    uint64_t version = 0;
  };
  GLuint white_ = 0;
  std::unordered_map<const engine::Texture2D*, Entry> entries_;
};

// Uploads RGBA8 pixels, rows bottom up, into `name` (made when 0).
GLuint UploadRgba(GLuint name, int width, int height, const uint8_t* rgba, bool smooth = true);

}  // namespace frontend

/*
 * Keeps one GL texture per engine texture, keyed by the texture's address. Get compares the
 * version in the entry with the live one and uploads only when they differ, while DropUnused frees
 * entries whose source has expired. The constructor and destructor call GL too, so a context must
 * be current for both.
 */
#include "frontend/gl/TextureCache.h"

namespace frontend {

GLuint UploadRgba(GLuint name, int width, int height, const uint8_t* rgba, bool smooth) {
  if (!name) glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  // Only level 0 is uploaded and GL's default minifying filter expects mipmaps, so without this
  // the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return name;
}

TextureCache::TextureCache() {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = UploadRgba(0, 1, 1, white, false);
}

TextureCache::~TextureCache() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.name);
  glDeleteTextures(1, &white_);
}

GLuint TextureCache::Get(const std::shared_ptr<engine::Texture2D>& texture) {
  // A 2x2 texture needs 16 bytes; with fewer, the upload would read past the buffer.
  if (!texture || texture->width() < 1 || texture->height() < 1 ||
      texture->pixels().size() < static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()) * 4)
    return white_;
  Entry& e = entries_[texture.get()];
  // The same address may now hold a different texture.
  if (e.source.lock() != texture) e.version = 0;
  if (e.version != texture->version()) {
    e.name = UploadRgba(e.name, texture->width(), texture->height(), texture->pixels().data());
    e.version = texture->version();
    e.source = texture;
  }
  return e.name;
}

void TextureCache::DropUnused() {
  std::erase_if(entries_, [](auto& kv) {
    if (!kv.second.source.expired()) return false;
    // Entry does not delete its GL name when destroyed, so that happens here before the erase.
    glDeleteTextures(1, &kv.second.name);
    return true;
  });
}

}  // namespace frontend

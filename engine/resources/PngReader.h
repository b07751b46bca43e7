#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"

namespace engine {

// PNG bytes to an RGBA texture (rows bottom-up); none, with the reason in
// `error`, for anything libpng refuses.
class PngReader {
 public:
  static std::shared_ptr<Texture2D> Read(const std::vector<uint8_t>& bytes, std::string name,
                                         std::string* error = nullptr);
};

}  // namespace engine

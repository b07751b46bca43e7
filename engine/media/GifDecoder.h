#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/GifImage.h"

namespace engine {

// GIF bytes to full frames, composed as a viewer shows them (frame
// placement, transparency, disposal). None, with the reason in `error`,
// for damaged or oversized files.
class GifDecoder {
 public:
  static std::shared_ptr<GifImage> Decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// RIFF/WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32- or 64-bit
// float, plain or in the extensible header. Anything else, or a file that
// ends early, gives none and says why in `error`.
class WavReader {
 public:
  static std::shared_ptr<AudioClip> Read(const std::vector<uint8_t>& bytes, std::string name,
                                         std::string* error = nullptr);
};

}  // namespace engine

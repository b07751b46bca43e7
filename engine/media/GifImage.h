#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Texture2D.h"

namespace engine {

// Decoded frames of an animated GIF, each a full picture of the screen.
struct GifImage {
  int width = 0, height = 0;
  std::vector<std::shared_ptr<Texture2D>> frames;
  std::vector<float> delays;  // seconds, per frame
  int loopCount = -1;         // -1: no loop block (play once), 0: forever, else repeats
};

}  // namespace engine

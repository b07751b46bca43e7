#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "frontend/FrontEnd.h"

namespace testkit {

// The front end's last frame, read back to look at pixels.
struct FrameProbe {
  explicit FrameProbe(frontend::FrontEnd& frontEnd);
  bool ok() const { return width > 0; }
  // x, y from the bottom left.
  engine::Color At(int x, int y) const;
  // The share of pixels that differ from the bottom-left one.
  double NonUniformShare() const;

  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// Colours equal within 0.1 in every channel.
bool Near(engine::Color a, engine::Color b, float tolerance = 0.1f);

}  // namespace testkit

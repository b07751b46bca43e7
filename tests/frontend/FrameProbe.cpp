/*
 * Copies a rendered frame into memory once and answers questions about its pixels from that copy,
 * so later renders leave an existing probe unchanged.
 */
#include "FrameProbe.h"

#include <cmath>

namespace testkit {

FrameProbe::FrameProbe(frontend::FrontEnd& frontEnd) {
  if (!frontEnd.ReadFrame(rgba, width, height)) width = height = 0;
}

engine::Color FrameProbe::At(int x, int y) const {
  // Four bytes a pixel, row by row: at width 540, (2, 1) starts at byte 542 * 4 = 2168. x and y
  // must lie inside the frame.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return engine::Color::FromBytes(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

double FrameProbe::NonUniformShare() const {
  if (!ok()) return 0;
  size_t differing = 0, n = rgba.size() / 4;
  for (size_t i = 0; i < n; ++i)
    for (size_t c = 0; c < 3; ++c)
      if (rgba[i * 4 + c] != rgba[c]) {
        ++differing;
        break;
      }
  return static_cast<double>(differing) / static_cast<double>(n);
}

bool Near(engine::Color a, engine::Color b, float t) {
  return std::fabs(a.r - b.r) <= t && std::fabs(a.g - b.g) <= t && std::fabs(a.b - b.b) <= t;
}

}  // namespace testkit

/*
 * Paints simple shapes onto a square grid of colour samples and turns it into an opaque texture.
 * Shapes are given in fractions of the side, 0 to 1, and become an inside test that Paint runs at
 * the centre of each sample, blending over what is there, so call order matters. The grid is finer
 * than the output, and Texture averages it down, which softens edges.
 */
#include "platform/ads/PictureCanvas.h"

#include <algorithm>

namespace platform::ads {
namespace {

constexpr int kSupersample = 2;

float Sq(float v) { return v * v; }
// Which side of the edge a-b the point lies on.
float Side(float x, float y, float ax, float ay, float bx, float by) { return (x - bx) * (ay - by) - (ax - bx) * (y - by); }
// Clamping first keeps the cast in range, and the added half rounds to nearest: 0.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

}  // namespace

// side_ counts samples, not output pixels: a side of 64 gives a 128 by 128 grid. px_ is sized from
// side_, so side_ has to be declared first.
PictureCanvas::PictureCanvas(int side)
    : side_(side * kSupersample), px_(static_cast<size_t>(side_) * static_cast<size_t>(side_)) {}

void PictureCanvas::Shade(const std::function<engine::Color(float, float)>& colourAt) {
  const float n = static_cast<float>(side_);
  for (int y = 0; y < side_; ++y)
    for (int x = 0; x < side_; ++x)
      px_[static_cast<size_t>(y * side_ + x)] = colourAt((static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n);
}

void PictureCanvas::Paint(const std::function<bool(float, float)>& inside, engine::Color c) {
  const float n = static_cast<float>(side_);
  for (int y = 0; y < side_; ++y)
    for (int x = 0; x < side_; ++x) {
      if (!inside((static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n)) continue;
      engine::Color& under = px_[static_cast<size_t>(y * side_ + x)];
      under = engine::Color::Lerp(under, {c.r, c.g, c.b, 1}, c.a);
    }
}

void PictureCanvas::Rect(float x0, float y0, float x1, float y1, engine::Color c) {
  // The far edges are excluded, so rectangles sharing an edge do not blend twice there.
  Paint([=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, c);
}

void PictureCanvas::Ellipse(float cx, float cy, float rx, float ry, engine::Color c) {
  Paint([=](float x, float y) { return Sq((x - cx) / rx) + Sq((y - cy) / ry) <= 1; }, c);
}

void PictureCanvas::Triangle(float ax, float ay, float bx, float by, float cx, float cy, engine::Color c) {
  Paint(
      [=](float x, float y) {
        const float d1 = Side(x, y, ax, ay, bx, by), d2 = Side(x, y, bx, by, cx, cy), d3 = Side(x, y, cx, cy, ax, ay);
        // Mixed signs mean outside, so either winding works and edge points count as inside. With
        // corners (0,0), (1,0), (0,1), the point (1,1) gives 1, -1, 1 and is left out.
        return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
      },
      c);
}

std::shared_ptr<engine::Texture2D> PictureCanvas::Texture(const std::string& name) const {
  const int out = side_ / kSupersample;
  std::vector<uint8_t> rgba(static_cast<size_t>(out) * static_cast<size_t>(out) * 4);
  for (int y = 0; y < out; ++y)
    for (int x = 0; x < out; ++x) {
      float r = 0, g = 0, b = 0;
      for (int j = 0; j < kSupersample; ++j)
        for (int i = 0; i < kSupersample; ++i) {
          const engine::Color& c = px_[static_cast<size_t>((y * kSupersample + j) * side_ + x * kSupersample + i)];
          r += c.r;
          g += c.g;
          b += c.b;
        }
      constexpr float kCount = kSupersample * kSupersample;
      const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(out) + static_cast<size_t>(x)) * 4;
      rgba[at] = Byte(r / kCount);
      rgba[at + 1] = Byte(g / kCount);
      rgba[at + 2] = Byte(b / kCount);
      rgba[at + 3] = 255;
    }
  auto texture = std::make_shared<engine::Texture2D>();
  texture->name = name;
  texture->SetPixels(out, out, std::move(rgba));
  return texture;
}

}  // namespace platform::ads

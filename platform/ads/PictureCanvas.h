#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"

namespace platform::ads {

// A square picture drawn in code, in coordinates from 0 to 1 across and up
// (as textures are stored). It is drawn at twice its size and averaged down,
// so edges come out smooth.
class PictureCanvas {
 public:
  explicit PictureCanvas(int side);

  // Every pixel by a colour of its position.
  void Shade(const std::function<engine::Color(float x, float y)>& colourAt);
  // Blends `colour` (by its alpha) over the pixels whose centres lie inside.
  void Paint(const std::function<bool(float x, float y)>& inside, engine::Color colour);
  void Rect(float x0, float y0, float x1, float y1, engine::Color colour);
  void Ellipse(float cx, float cy, float rx, float ry, engine::Color colour);
  void Triangle(float ax, float ay, float bx, float by, float cx, float cy, engine::Color colour);

  std::shared_ptr<engine::Texture2D> Texture(const std::string& name) const;

 private:
  int side_;  // drawn at twice the picture's side
  std::vector<engine::Color> px_;
};

}  // namespace platform::ads

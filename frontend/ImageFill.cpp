/*
 * Cuts the unit square down to the part a fill amount leaves visible. FillTriangles clamps the
 * amount, wraps the origin and picks a shape: straight fills become a Box of two triangles, radial
 * ones a Pie whose outline follows the square's edge through Boundary. Angles are degrees
 * counter-clockwise from the positive x axis, and a clockwise fill is a Pie with a negative sweep.
 */
#include "frontend/ImageFill.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace frontend {
namespace {

using engine::Vector2;

constexpr float kDegrees = 3.14159265f / 180.0f;

std::vector<UnitTriangle> Box(float x0, float y0, float x1, float y1) {
  return {{Vector2{x0, y0}, Vector2{x0, y1}, Vector2{x1, y1}}, {Vector2{x0, y0}, Vector2{x1, y1}, Vector2{x1, y0}}};
}

// Where a ray from `c` at `degrees` leaves the unit square.
Vector2 Boundary(Vector2 c, float degrees) {
  Vector2 d{std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)};
  // The smallest t is the first side met: from (0.5, 0.5) at 0 degrees it is 0.5, giving (1, 0.5).
  // A direction component near zero skips its sides and so the division.
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  return {std::clamp(c.x + d.x * t, 0.0f, 1.0f), std::clamp(c.y + d.y * t, 0.0f, 1.0f)};
}

// A pie around `c` from `start` through `sweep` degrees (negative: clockwise).
std::vector<UnitTriangle> Pie(Vector2 c, float start, float sweep) {
  std::vector<std::pair<float, Vector2>> points{{0.0f, Boundary(c, start)}, {1.0f, Boundary(c, start + sweep)}};
  // The square's corners inside the sweep keep the outline exact.
  for (Vector2 corner : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
    Vector2 d = corner - c;
    // A corner that is the centre itself has no direction.
    if (d.sqrMagnitude() < 1e-8f) continue;
    float angle = std::atan2(d.y, d.x) / kDegrees;
    float along = sweep > 0 ? angle - start : start - angle;
    // Wraps into 0..360. With start -90 and sweep 270, corner (0, 1) seen from the middle lies at
    // 135 degrees, so 225 along and t = 0.83: inside.
    along -= std::floor(along / 360.0f) * 360.0f;
    float t = along / std::fabs(sweep);
    if (t > 0 && t < 1) points.push_back({t, corner});
  }
  std::sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<UnitTriangle> out;
  // A fan around c, which needs the points in sweep order.
  for (size_t i = 0; i + 1 < points.size(); ++i) out.push_back({c, points[i].second, points[i + 1].second});
  return out;
}

}  // namespace

std::vector<UnitTriangle> FillTriangles(engine::FillMethod method, int origin, bool clockwise, float amount) {
  amount = engine::Mathf::Clamp01(amount);
  if (amount <= 0) return {};
  // Wraps negative origins too: -1 becomes 3.
  origin = ((origin % 4) + 4) % 4;
  switch (method) {
    case engine::FillMethod::Horizontal:
      return origin % 2 == 0 ? Box(0, 0, amount, 1) : Box(1 - amount, 0, 1, 1);
    case engine::FillMethod::Vertical:
      return origin % 2 == 0 ? Box(0, 0, 1, amount) : Box(0, 1 - amount, 1, 1);
    case engine::FillMethod::Radial90: {
      static constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      // The lowest angle of the quarter that lies inside the square; clockwise starts at its other
      // end. For top left at amount 0.5, that is -90 to -45, or 0 to -45 clockwise.
      static constexpr float kLow[4] = {0, -90, 180, 90};
      float sweep = 90 * amount;
      return clockwise ? Pie(kCorner[origin], kLow[origin] + 90, -sweep) : Pie(kCorner[origin], kLow[origin], sweep);
    }
    case engine::FillMethod::Radial180: {
      static constexpr Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static constexpr float kLow[4] = {0, -90, 180, 90};
      float sweep = 180 * amount;
      return clockwise ? Pie(kEdge[origin], kLow[origin] + 180, -sweep) : Pie(kEdge[origin], kLow[origin], sweep);
    }
    case engine::FillMethod::Radial360: {
      static constexpr float kStart[4] = {-90, 0, 90, 180};
      if (amount >= 1) return Box(0, 0, 1, 1);
      return Pie({0.5f, 0.5f}, kStart[origin], clockwise ? -360 * amount : 360 * amount);
    }
  }
  return {};
}

}  // namespace frontend

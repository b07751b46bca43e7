/*
 * Checks FillTriangles, which turns a fill method, origin, direction and amount into triangles
 * over the unit square. One test measures how much is shown with Area; the other asks Covers
 * whether chosen points are shown, since a fill of the right size could still start from the wrong
 * side.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/ImageFill.h"

namespace {

using engine::FillMethod;
using engine::Vector2;

// Half the cross product of two edges is a triangle's area; the absolute value makes winding
// irrelevant. Overlapping triangles count twice, so an overlap raises the sum.
float Area(const std::vector<frontend::UnitTriangle>& ts) {
  float a = 0;
  for (auto& t : ts) a += std::fabs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y)) / 2;
  return a;
}

bool Covers(const std::vector<frontend::UnitTriangle>& ts, Vector2 p) {
  for (auto& t : ts) {
    // The sign says on which side of an edge the point lies. Inside, all three signs agree,
    // whichever way the triangle winds; a point on an edge counts as covered.
    auto side = [&](Vector2 a, Vector2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    float d0 = side(t[0], t[1]), d1 = side(t[1], t[2]), d2 = side(t[2], t[0]);
    if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) return true;
  }
  return false;
}

TEST(ImageFillTest, TheShownAreaIsTheFillAmountForEveryMethod) {
  for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90, FillMethod::Radial180,
                       FillMethod::Radial360}) {
    for (int origin = 0; origin < 4; ++origin) {
      for (bool clockwise : {true, false}) {
        for (float amount : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
          auto ts = frontend::FillTriangles(m, origin, clockwise, amount);
          // A pie's area is not linear in its angle, but it is at quarter steps of a centred one.
          bool linear = m == FillMethod::Horizontal || m == FillMethod::Vertical || amount == 0 || amount == 1 ||
                        (m == FillMethod::Radial360 && (amount == 0.25f || amount == 0.5f));
          if (linear) {
            EXPECT_NEAR(Area(ts), amount, 1e-4) << static_cast<int>(m) << " " << origin << " " << amount;
          }
          // The pies left out above still may not exceed the whole square, with a little room for
          // rounding.
          EXPECT_LE(Area(ts), 1.0001f);
        }
      }
    }
  }
}

TEST(ImageFillTest, OriginsAndDirectionsSayWhereTheFillStarts) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 inside, outside;
  } cases[] = {
      {FillMethod::Horizontal, 0, true, 0.3f, {0.1f, 0.5f}, {0.9f, 0.5f}},
      {FillMethod::Horizontal, 1, true, 0.3f, {0.9f, 0.5f}, {0.1f, 0.5f}},
      {FillMethod::Vertical, 0, true, 0.3f, {0.5f, 0.1f}, {0.5f, 0.9f}},
      {FillMethod::Vertical, 1, true, 0.3f, {0.5f, 0.9f}, {0.5f, 0.1f}},
      // From the top, a quarter clockwise covers the top right quarter.
      {FillMethod::Radial360, 2, true, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
      {FillMethod::Radial360, 2, false, 0.25f, {0.25f, 0.75f}, {0.75f, 0.75f}},
      {FillMethod::Radial360, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {FillMethod::Radial90, 0, true, 0.5f, {0.2f, 0.6f}, {0.6f, 0.2f}},
      {FillMethod::Radial180, 0, true, 0.5f, {0.2f, 0.4f}, {0.8f, 0.4f}},
  };
  // The points are chosen to tell starts apart: for Radial90 they mirror each other across the
  // diagonal y = x, where a half fill ends.
  for (const Case& c : cases) {
    auto ts = frontend::FillTriangles(c.method, c.origin, c.clockwise, c.amount);
    EXPECT_TRUE(Covers(ts, c.inside)) << static_cast<int>(c.method) << " origin " << c.origin;
    EXPECT_FALSE(Covers(ts, c.outside)) << static_cast<int>(c.method) << " origin " << c.origin;
  }
}

}  // namespace

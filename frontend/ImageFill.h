#pragma once
#include <array>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/UiRenderList.h"

namespace frontend {

using UnitTriangle = std::array<engine::Vector2, 3>;

// The part of a filled image that shows, as triangles in the image's unit
// square (0,0 bottom left .. 1,1 top right). Origins: horizontal left,
// right; vertical bottom, top; radial 90 the corners bottom left, top left,
// top right, bottom right; radial 180 and 360 the edges bottom, left, top,
// right.
std::vector<UnitTriangle> FillTriangles(engine::FillMethod method, int origin, bool clockwise, float amount);

}  // namespace frontend

#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class Canvas;
class Graphic;

// A graphic as the canvas shows it: what the groups above it do, and the
// clip rectangle of the masks above it.
struct VisibleGraphic {
  Graphic* graphic;
  CanvasGroup::Effect groups;
  bool clipped = false;
  Rect clip;
};

// The active, enabled graphics of a sorting canvas in drawing order (depth
// first, parents before children, siblings in order); nested canvases that
// sort on their own are left to their own walk.
std::vector<VisibleGraphic> CollectVisibleGraphics(Canvas* canvas);

}  // namespace engine

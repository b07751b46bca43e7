#pragma once
#include "engine/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// Scales a canvas to the screen: a constant factor, or the screen against a
// reference resolution, matched on width, height or between them.
class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{540, 960};
  float matchWidthOrHeight = 0;  // 0 width, 1 height
  float scaleFactor = 1;         // for a constant pixel size

  float ScaleFor(Vector2 screen) const;
};

}  // namespace engine

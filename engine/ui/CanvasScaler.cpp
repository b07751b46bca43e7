#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 ||
      screen.x <= 0 || screen.y <= 0)
    return scaleFactor > 0 ? scaleFactor : 1;
  // Blends in log space, so a screen twice as wide and half as high is 1 at 0.5.
  float w = std::log2(screen.x / referenceResolution.x);
  float h = std::log2(screen.y / referenceResolution.y);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::pow(2.0f, w + (h - w) * m);
}

}  // namespace engine

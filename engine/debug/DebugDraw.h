#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// Debug lines in world space for the front end to draw over the scene.
// Main thread only.
class DebugDraw {
 public:
  struct Line {
    Vector3 start;
    Vector3 end;
    Color color;
    int64_t frame = 0;    // frame it was drawn in
    double until = 0;     // scaled time it stays visible to; 0: that frame only
  };

  // A duration of 0 keeps the line for the current frame only.
  static void DrawLine(Vector3 start, Vector3 end, Color color, float duration = 0);
  // The lines still visible; expired ones are dropped.
  static const std::vector<Line>& Visible();
  static void Clear();
};

}  // namespace engine

#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

struct DebugLine {
  Vector3 start, end;
  Color color;
  bool depthTest = true;
  double until = 0;     // game time it is shown until
  int64_t frame = 0;    // the frame it was drawn in: shown at least then
};

// Lines drawn for debugging, for a front end to show over the scene.
class DebugLines {
 public:
  static void Add(const DebugLine& line);
  // The lines to show this frame; expired ones are dropped.
  static const std::vector<DebugLine>& Current();
  static void Clear();
};

namespace Debug {
// Shown for `duration` seconds of game time, or for this frame when 0.
void DrawLine(Vector3 start, Vector3 end, Color color = Color::white(), float duration = 0, bool depthTest = true);
void DrawRay(Vector3 start, Vector3 direction, Color color = Color::white(), float duration = 0,
             bool depthTest = true);
}  // namespace Debug

}  // namespace engine

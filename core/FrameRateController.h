#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Object.h"

namespace StandardModules::Scripts {

// The frame-rate controller as analytics and the hang report read it: the
// mean frame times of the last 60 windows of 60 frames. A scene without a
// controller measures nothing.
class FrameRateController : public engine::Behaviour {
 public:
  static inline engine::Ref<FrameRateController> Instance;
  std::array<float, 60> last60frameTimes{};

  // Frames per second over the stored windows; not a number with no
  // controller, or before its first window (0 / 0).
  static float CurrentFrameRate();
};

}  // namespace StandardModules::Scripts

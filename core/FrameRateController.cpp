#include "core/FrameRateController.h"

#include <limits>

namespace StandardModules::Scripts {

float FrameRateController::CurrentFrameRate() {
  std::array<float, 60> windows{};
  if (FrameRateController* controller = Instance.get()) windows = controller->last60frameTimes;
  // A buffer still filling up has leading zeros, which do not count.
  float sum = 0;
  int counted = 0;
  for (float w : windows) {
    sum += w;
    if (sum > 0) ++counted;
  }
  if (sum <= 0) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(counted) / sum;
}

}  // namespace StandardModules::Scripts

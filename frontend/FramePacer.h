#pragma once
#include <chrono>

namespace frontend {

// Sleeps so frames start no faster than the target rate; a late frame
// restarts the schedule instead of racing to catch up.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // `fps` <= 0: no pacing.
  void Wait(int fps);

 private:
  Clock::time_point next_{};
};

}  // namespace frontend

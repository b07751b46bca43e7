#pragma once
#include <functional>
#include <memory>

#include "engine/Clock.h"

namespace frontend {

// Sleeps so frames start no faster than the target rate; a late frame
// restarts the schedule instead of racing to catch up. The clock and the
// sleep are the machine's unless given (a test's clock moves when "slept").
class FramePacer {
 public:
  using Sleep = std::function<void(double seconds)>;
  FramePacer();
  FramePacer(std::shared_ptr<const engine::Clock> clock, Sleep sleep);
  // `fps` <= 0: no pacing.
  void Wait(int fps);

 private:
  std::shared_ptr<const engine::Clock> clock_;
  Sleep sleep_;
  double next_ = -1;  // monotonic seconds the next frame may start at
};

}  // namespace frontend

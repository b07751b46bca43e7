#include "frontend/FramePacer.h"

#include <thread>

namespace frontend {

void FramePacer::Wait(int fps) {
  auto now = Clock::now();
  if (fps <= 0) {
    next_ = now;
    return;
  }
  auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  if (next_ == Clock::time_point{} || now > next_ + period) next_ = now;
  if (next_ > now) std::this_thread::sleep_until(next_);
  next_ += period;
}

}  // namespace frontend

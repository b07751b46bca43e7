/*
 * Keeps the time the next frame is due and sleeps until then, moving it on by one period per call.
 */
#include "frontend/FramePacer.h"

#include <chrono>
#include <thread>

namespace frontend {

FramePacer::FramePacer()
    : FramePacer(std::make_shared<engine::SystemClock>(),
                 [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }) {}

FramePacer::FramePacer(std::shared_ptr<const engine::Clock> clock, Sleep sleep)
    : clock_(std::move(clock)), sleep_(std::move(sleep)) {}

void FramePacer::Wait(int fps) {
  double now = clock_->MonotonicSeconds();
  if (fps <= 0) {
    next_ = now;
    return;
  }
  double period = 1.0 / fps;
  // At 50 fps, 0.01 s late keeps the schedule and 0.03 s late restarts it; a negative value marks
  // the first call.
  if (next_ < 0 || now > next_ + period) next_ = now;
  if (next_ > now) sleep_(next_ - now);
  next_ += period;
}

}  // namespace frontend

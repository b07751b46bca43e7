#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

// The one source of wall time and of the real-time seconds that frames are
// measured with. Tests and the headless runner install a FakeClock.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t UtcTicks() const = 0;          // 100-ns ticks from 0001-01-01
  virtual int64_t LocalOffsetTicks() const = 0;  // local minus UTC
  virtual double MonotonicSeconds() const = 0;
};

class SystemClock final : public Clock {
 public:
  int64_t UtcTicks() const override;
  int64_t LocalOffsetTicks() const override;
  double MonotonicSeconds() const override;
};

// Safe to read from other threads (a watchdog) while the test advances it.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(int64_t utcTicks = 638'000'000'000'000'000LL, int64_t localOffsetTicks = 0)
      : utc_(utcTicks), offset_(localOffsetTicks) {}
  int64_t UtcTicks() const override { return utc_; }
  int64_t LocalOffsetTicks() const override { return offset_; }
  double MonotonicSeconds() const override { return monotonic_; }

  void Advance(double seconds) {
    monotonic_ = monotonic_ + seconds;
    utc_ += static_cast<int64_t>(seconds * 10'000'000.0);
  }
  void SetUtcTicks(int64_t t) { utc_ = t; }
  void SetLocalOffsetTicks(int64_t t) { offset_ = t; }

 private:
  std::atomic<int64_t> utc_;
  std::atomic<int64_t> offset_;
  std::atomic<double> monotonic_ = 0;
};

// The clock in force; a SystemClock until one is installed.
const Clock& CurrentClock();
// The same clock, for a thread that must keep it alive while it reads it.
std::shared_ptr<const Clock> CurrentClockShared();
void InstallClock(std::shared_ptr<Clock> clock);

}  // namespace engine

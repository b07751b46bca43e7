/*
 * Keeps one shared clock for the whole process, from which callers read wall time, local offset
 * and monotonic seconds.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/DateTime.h"

namespace engine {
namespace {
std::shared_ptr<Clock>& Installed() {
  static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  return clock;
}
}  // namespace

int64_t SystemClock::UtcTicks() const {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  // Nanoseconds since 1970 become 100-ns ticks, then move to the 0001-01-01 origin.
  return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

int64_t SystemClock::LocalOffsetTicks() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

double SystemClock::MonotonicSeconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

const Clock& CurrentClock() { return *Installed(); }
std::shared_ptr<const Clock> CurrentClockShared() { return Installed(); }
// Null puts a SystemClock back. References from CurrentClock dangle once the replaced clock has no
// other owner.
void InstallClock(std::shared_ptr<Clock> clock) { Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>(); }

}  // namespace engine

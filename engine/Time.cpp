/*
 * Holds the single shared TimeState and measures real time as the current clock's monotonic
 * reading minus startMonotonic.
 */
#include "engine/Time.h"

#include "engine/Clock.h"

namespace engine::Time {

TimeState& State() {
  static TimeState s;
  return s;
}

double realtimeSinceStartupAsDouble() { return CurrentClock().MonotonicSeconds() - State().startMonotonic; }
float realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }

}  // namespace engine::Time

/*
 * Counts frame time down in keepWaiting, which returns false once the condition holds or the time
 * is used up; the caller is not told which.
 */
#include "core/WaitUntilWithTimeout.h"

#include "engine/Time.h"

namespace StandardModules::Utils {

WaitUntilWithTimeout::WaitUntilWithTimeout(std::function<bool()> condition, int seconds)
    : timeRemaining(static_cast<float>(seconds)), myCondition(std::move(condition)) {}

bool WaitUntilWithTimeout::keepWaiting() {
  timeRemaining -= engine::Time::deltaTime();
  // Asked before the clock is tested, so even a wait of zero seconds checks its condition once.
  bool met = myCondition();
  return !met && timeRemaining > 0;
}

}  // namespace StandardModules::Utils

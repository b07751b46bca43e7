/*
 * Polls a condition for a waiting routine until it holds or its time is up. Every constructor ends
 * in the one that stamps the start time, so the limit counts from construction, not from the first
 * poll. On a timeout keepWaiting records the failure and ends the wait, and await_resume then
 * finds the flag and throws into the routine.
 */
#include "carried_over/playtests/WaitFor.h"

#include "carried_over/playtests/Utils.h"
#include "engine/Time.h"

namespace StandardModules::VxPlayTests {

WaitFor::WaitFor(std::function<bool()> condition)
    : WaitFor(std::move(condition), kLongestSeconds,
              "Test timed out! Tests can only run for " + std::to_string(kLongestSeconds) + " seconds") {}

WaitFor::WaitFor(std::function<bool()> condition, int32_t maxSeconds)
    : test(std::move(condition)), maxSeconds(maxSeconds), startTime(engine::Time::time()) {}

WaitFor::WaitFor(std::function<bool()> condition, int32_t maxSeconds, std::string errorMsg)
    : WaitFor(std::move(condition), maxSeconds) {
  this->errorMsg = std::move(errorMsg);
}

WaitFor::WaitFor(std::function<bool()> condition, int32_t maxSeconds, std::function<std::string()> errorMsgGen)
    : WaitFor(std::move(condition), maxSeconds) {
  this->errorMsgGen = std::move(errorMsgGen);
}

std::string WaitFor::FailureText() const {
  if (errorMsgGen) return errorMsgGen();
  if (errorMsg) return *errorMsg;
  return "Failed to wait for precondition after " + std::to_string(maxSeconds) + " seconds";
}

bool WaitFor::keepWaiting() {
  // A poll after the timeout must not record the same failure again.
  if (timedOut_) return false;
  // At a time scale of 4 a limit of 10 runs out after 40 seconds of engine time. The limit is
  // tested before the condition, so a condition that turns true too late still fails.
  if (engine::Time::time() - startTime > Utils::TimeScale() * static_cast<float>(maxSeconds)) {
    Utils::TestLog(FailureText());
    Utils::RecordFailure();
    timedOut_ = true;
    return false;
  }
  return !test();
}

void Wait::await_resume() const {
  if (wait->timedOut()) throw TestFailedError();
}

}  // namespace StandardModules::VxPlayTests

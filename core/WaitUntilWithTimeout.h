#pragma once
#include <functional>

#include "engine/Coroutine.h"

namespace StandardModules::Utils {

// Waits until the condition holds or the seconds of scaled time have run
// out; the condition is asked on every frame of the wait, the last included.
class WaitUntilWithTimeout : public engine::CustomYieldInstruction {
 public:
  WaitUntilWithTimeout(std::function<bool()> condition, int seconds);
  bool keepWaiting() override;

 private:
  float timeRemaining;
  std::function<bool()> myCondition;
};

}  // namespace StandardModules::Utils

#pragma once
#include <functional>

#include "engine/Component.h"

// Runs an action after a delay, as a resumable step of a given behaviour
// (so it ends with that behaviour).
class Timer {
 public:
  using Task = std::function<void()>;
  static void Schedule(engine::Behaviour* behaviour, float delay, Task task);
};

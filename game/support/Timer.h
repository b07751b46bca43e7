#pragma once
#include <functional>

#include "engine/Component.h"

// Runs an action after a delay of game time, as a resumable step of a
// component: the action dies with the component.
class Timer {
 public:
  using Task = std::function<void()>;
  static void Schedule(engine::Behaviour* behaviour, float delay, Task task);
};

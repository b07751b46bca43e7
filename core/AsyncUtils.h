#pragma once
#include <functional>

#include "engine/Task.h"

namespace StandardModules::Utils {

class AsyncUtils {
 public:
  // Runs the action on a worker; its failure is logged, so the task always
  // ends as completed.
  static engine::TaskPtr<void> TryTaskRun(std::function<void()> action);
};

}  // namespace StandardModules::Utils

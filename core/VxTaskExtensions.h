#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "core/MainThreadDispatcher.h"
#include "engine/Task.h"

namespace standardmodules::Utils {

class VxTaskExtensions {
 public:
  // Any thread: runs the continuation on the main thread once the task has
  // ended, whichever way. Null arguments are refused with an error log line.
  static void ThenOnMain(std::shared_ptr<engine::Task> task, MainThreadDispatcher::Continuation continuation);

  // The same with the task's own kind handed to the continuation.
  template <class TaskKind>
    requires(std::is_base_of_v<engine::Task, TaskKind> && !std::is_same_v<TaskKind, engine::Task>)
  static void ThenOnMain(std::shared_ptr<TaskKind> task, std::function<void(std::shared_ptr<TaskKind>)> continuation) {
    MainThreadDispatcher::Continuation typed;
    if (continuation)
      typed = [continuation = std::move(continuation)](std::shared_ptr<engine::Task> ended) {
        continuation(std::static_pointer_cast<TaskKind>(std::move(ended)));
      };
    ThenOnMain(std::shared_ptr<engine::Task>(std::move(task)), std::move(typed));
  }
};

}  // namespace standardmodules::Utils

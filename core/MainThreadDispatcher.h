#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace standardmodules::Utils {

class VxTaskExtensions;

// Hands work from any thread to the main thread: queued actions run once
// each at the next per-frame pass, and a task's continuation runs once the
// task has ended. The queues live for the whole process, so work queued
// before a dispatcher exists waits for one.
class MainThreadDispatcher : public engine::Behaviour {
 public:
  using Action = std::function<void()>;
  using Continuation = std::function<void(std::shared_ptr<engine::Task>)>;

  // Any thread. A null action is refused with an error log line.
  static void Enqueue(Action action);
  // Main thread: queues the action after `delay` seconds of scaled time,
  // counted on the application manager, which outlives scene loads.
  static void Enqueue(Action action, float delay);

  void Start() override;
  void Update() override;

  // The first dispatcher that started; main thread only.
  static inline engine::Ref<MainThreadDispatcher> Instance;

 private:
  friend class VxTaskExtensions;
  struct Queues {
    std::mutex lock;  // guards both queues
    std::deque<Action> actionQueue;
    std::deque<std::pair<std::shared_ptr<engine::Task>, Continuation>> taskQueue;
  };
  static Queues& queues();
  static void EnqueueContinuation(std::shared_ptr<engine::Task> task, Continuation continuation);
  static void RunActions();
  static void RunContinuations();
};

}  // namespace standardmodules::Utils

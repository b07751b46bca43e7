/*
 * Carries work from other threads to the thread that runs Update. Enqueue and EnqueueContinuation
 * add to two queues behind one mutex; each frame Update runs the waiting actions first, then the
 * continuations whose tasks have ended. The queues are shared statics, so work can be queued
 * before a dispatcher exists and waits for its first Update.
 */
#include "core/MainThreadDispatcher.h"

#include "core/InvalidOperationException.h"
#include "core/VxGameManager.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace standardmodules::Utils {
namespace {

template <class Queue>
size_t CountOf(std::mutex& lock, const Queue& queue) {
  std::lock_guard guard(lock);
  return queue.size();
}

template <class Queue>
typename Queue::value_type TakeFirst(std::mutex& lock, Queue& queue) {
  // The lock covers just the removal. The caller runs the item after it is released, so an action
  // can call Enqueue without deadlocking on the mutex.
  std::lock_guard guard(lock);
  if (queue.empty()) throw InvalidOperationException("Queue empty.");
  auto first = std::move(queue.front());
  queue.pop_front();
  return first;
}

// The action is taken by value so that it lives in the coroutine through the wait. It is checked
// for null when the delay ends, by the plain Enqueue.
engine::Coroutine EnqueueAfter(MainThreadDispatcher::Action action, float delay) {
  co_await engine::WaitForSeconds(delay);
  MainThreadDispatcher::Enqueue(std::move(action));
}

}  // namespace

MainThreadDispatcher::Queues& MainThreadDispatcher::queues() {
  static Queues shared;
  return shared;
}

void MainThreadDispatcher::Enqueue(Action action) {
  if (!action) {
    engine::Debug::LogError("Enqueue was called with a null task! Not enqueuing action! Stacktrace: " +
                            engine::Log::StackTrace());
    return;
  }
  Queues& q = queues();
  std::lock_guard guard(q.lock);
  q.actionQueue.push_back(std::move(action));
}

void MainThreadDispatcher::Enqueue(Action action, float delay) {
  auto* manager = StandardModule::VxGameManager::Instance();
  if (!manager) {
    engine::Debug::LogError("Delayed Enqueue needs the application manager, which is gone; action dropped.");
    return;
  }
  manager->RunCoroutine(EnqueueAfter(std::move(action), delay));
}

void MainThreadDispatcher::EnqueueContinuation(std::shared_ptr<engine::Task> task, Continuation continuation) {
  Queues& q = queues();
  std::lock_guard guard(q.lock);
  q.taskQueue.emplace_back(std::move(task), std::move(continuation));
}

void MainThreadDispatcher::Start() {
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  Instance = this;
}

void MainThreadDispatcher::Update() {
  // A duplicate on its way out leaves the work to the first dispatcher.
  if (gameObject()->destroyRequested()) return;
  // Any failure but an invalid operation ends the pass; the rest waits for
  // the next frame.
  try {
    // Each queue has its own inner try, so an invalid operation thrown by an action ends the
    // action pass but still lets the continuations run.
    try {
      RunActions();
    } catch (const InvalidOperationException&) {
    }
    try {
      RunContinuations();
    } catch (const InvalidOperationException&) {
    }
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  } catch (...) {
    engine::Debug::LogException(std::current_exception());
  }
}

void MainThreadDispatcher::RunActions() {
  Queues& q = queues();
  // Counted at entry: work queued meanwhile runs next frame.
  size_t n = CountOf(q.lock, q.actionQueue);
  for (size_t i = 0; i < n; ++i) {
    // Removed before it runs, so an action that throws is not tried again next frame.
    Action action = TakeFirst(q.lock, q.actionQueue);
    action();
  }
}

void MainThreadDispatcher::RunContinuations() {
  Queues& q = queues();
  // Unfinished tasks go back to the end of the queue, so the count taken here is what ends the
  // loop: two pending tasks are each looked at once, not over and over.
  size_t n = CountOf(q.lock, q.taskQueue);
  for (size_t i = 0; i < n; ++i) {
    auto [task, continuation] = TakeFirst(q.lock, q.taskQueue);
    // Failed and cancelled tasks count as ended too; the continuation receives the task and can
    // tell the outcomes apart.
    if (task->IsFaulted() || task->IsCompleted() || task->IsCanceled()) {
      continuation(std::move(task));
    } else {
      EnqueueContinuation(std::move(task), std::move(continuation));
    }
  }
}

}  // namespace standardmodules::Utils

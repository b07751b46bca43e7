/*
 * Waits in a coroutine started on the given behaviour, then runs the task; without a behaviour the
 * task is dropped.
 */
#include "game/support/Timer.h"

#include "engine/Coroutine.h"

namespace {

engine::Coroutine RunAfterDelay(float delay, Timer::Task task) {
  co_await engine::WaitForSeconds(delay);
  if (task) task();
}

}  // namespace

void Timer::Schedule(engine::Behaviour* behaviour, float delay, Task task) {
  if (behaviour) behaviour->StartCoroutine(RunAfterDelay(delay, std::move(task)));
}

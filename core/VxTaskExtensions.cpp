/*
 * Guards the hand-over to MainThreadDispatcher: a missing task or continuation is logged with a
 * stack trace and dropped without an exception, so the caller gets no other sign that its
 * continuation will not run.
 */
#include "core/VxTaskExtensions.h"

#include "engine/Log.h"

namespace standardmodules::Utils {

void VxTaskExtensions::ThenOnMain(std::shared_ptr<engine::Task> task, MainThreadDispatcher::Continuation continuation) {
  if (!task) {
    engine::Debug::LogError("ThenOnMain was called with a null task! Not enqueuing action! Stacktrace: " +
                            engine::Log::StackTrace());
    return;
  }
  if (!continuation) {
    engine::Debug::LogError("ThenOnMain was called with a null action! Not enqueuing action! Stacktrace: " +
                            engine::Log::StackTrace());
    return;
  }
  MainThreadDispatcher::EnqueueContinuation(std::move(task), std::move(continuation));
}

}  // namespace standardmodules::Utils

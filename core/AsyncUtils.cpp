/*
 * Runs an action on the task pool and logs whatever it throws.
 */
#include "core/AsyncUtils.h"

#include <typeinfo>

#include "core/FullTypeName.h"
#include "engine/Log.h"

namespace StandardModules::Utils {

engine::TaskPtr<void> AsyncUtils::TryTaskRun(std::function<void()> action) {
  // The closure owns the action, which may run after the caller has returned.
  return engine::TaskPool::Run([action = std::move(action)] {
    try {
      action();
    } catch (const std::exception& e) {
      engine::Debug::LogError(FullTypeName(typeid(e)) + ": " + e.what());
    } catch (...) {
      engine::Debug::LogError("Unknown failure in a worker action");
    }
  });
}

}  // namespace StandardModules::Utils

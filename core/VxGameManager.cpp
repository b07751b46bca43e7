#include "core/VxGameManager.h"

namespace StandardModule {

engine::CoroutineHandle VxGameManager::RunCoroutine(engine::Coroutine routine) {
  return StartCoroutine(std::move(routine));
}

engine::DateTime VxGameManager::GetUtcNow() { return engine::DateTime::UtcNow(); }

}  // namespace StandardModule

#pragma once
#include "core/Singleton.h"
#include "engine/Coroutine.h"
#include "engine/DateTime.h"

namespace StandardModule {

// The application manager: one persistent component that outlives scene
// loads, so that resumable steps run on it are never cut off by a scene change.
class VxGameManager : public Singleton<VxGameManager> {
 public:
  engine::CoroutineHandle RunCoroutine(engine::Coroutine routine);

  // The game clock (device UTC until the start-up's time stage refines it).
  static engine::DateTime GetUtcNow();
};

}  // namespace StandardModule

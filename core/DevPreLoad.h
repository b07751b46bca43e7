#pragma once
#include "engine/Component.h"

// In a scene started directly (during development): loads "_preload" first
// when the persistent "__app" object is not there yet.
class DevPreLoad : public engine::Behaviour {
 public:
  // On the first frame: loading another scene while this one is still being
  // woken would pull the scene out from under the engine.
  void Start() override;
};

#pragma once
#include "engine/Component.h"

// In a scene started directly (during development): loads "_preload" first
// when the persistent "__app" object is not there yet.
class DevPreLoad : public engine::Behaviour {
 public:
  // At once, so nothing else of the scene started directly runs first.
  void Awake() override;
};

#pragma once
#include "engine/Component.h"

namespace Assets::Scripts {

// Demo: a click or tap on this object's collider, through the main camera,
// makes a copy of the object at the same place.
class CubeTouch : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace Assets::Scripts

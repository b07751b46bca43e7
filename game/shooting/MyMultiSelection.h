#pragma once
#include <vector>

#include "engine/GameObject.h"

// Holds one marker object per point of the computer's last path, so the
// path can be seen in the scene.
class MyMultiSelection final : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> _gos;
  int32_t count = 0;
};

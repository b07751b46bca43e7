#pragma once
#include <string>

#include "engine/GameObject.h"

// A number drawn in the world over its parent sprite, in the parent's sorting order.
class SpriteText final : public engine::Behaviour {
 public:
  std::string DisplayText = "1";
  void Start() override;
};

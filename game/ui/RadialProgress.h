#pragma once
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

// A loading ring that fills from empty at `speed` percent per second.
class RadialProgress final : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> LoadingBar;
  float currentValue = 0;
  float speed = 0;

  void OnEnable() override;
  void Update() override;
};

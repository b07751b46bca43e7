#pragma once
#include "engine/GameObject.h"

// The replay thumbnail's button: a click starts the goal's replay (not in
// the dev environment).
class NewBehaviourScript final : public engine::Behaviour {
 public:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnClick();
};

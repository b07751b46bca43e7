#pragma once
#include "engine/GameObject.h"

// The close button of a popup made from a template: removes the popup.
class Close final : public engine::Behaviour {
 public:
  void OnClick() { Destroy(gameObject()); }
};

#pragma once
#include "engine/GameObject.h"

// A button that hides a given window.
class CloseWindow final : public engine::Behaviour {
 public:
  void closeWindow(engine::GameObject* window) {
    if (window) window->SetActive(false);
  }
};

#pragma once
#include "engine/Component.h"

namespace engine {

class GameObject;

// Fades and gates a subtree: alpha multiplies every graphic below;
// interactable and blocksRaycasts switch off its widgets and hits.
class CanvasGroup : public Behaviour {
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The groups above an object, combined.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect For(const GameObject* go);

 private:
  float alpha_ = 1;
};

}  // namespace engine

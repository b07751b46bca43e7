#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Tints for a widget's states.
struct ColorBlock {
  Color normalColor = Color::white();
  Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
  Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
};

// A widget the player acts on. Not interactable, or under a canvas group
// that is not, it ignores presses and shows its disabled tint.
class Selectable : public Behaviour, public PointerDownHandler, public PointerUpHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Also false while a canvas group above switches interaction off.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void ApplyTint();
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine

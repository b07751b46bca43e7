/*
 * Tracks whether a widget is pressed and tints its graphic to match. Each handler changes the
 * state and then calls ApplyTint, which picks the colour afresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  // Otherwise the widget would show as pressed when switched on again.
  if (!on) pressed_ = false;
  ApplyTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::For(gameObject()).interactable;
}

void Selectable::OnPointerDown(PointerEventData& /*e*/) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

// Not tied to being interactable, so a press is released even if the widget was switched off
// meanwhile.
void Selectable::OnPointerUp(PointerEventData& /*e*/) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnEnable() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  ApplyTint();
}

void Selectable::OnDisable() {
  pressed_ = false;
  if (targetGraphic) targetGraphic->setTint(Color::white());
}

// Canvas groups can change without telling the widget.
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
  if (!targetGraphic) return;
  // The disabled tint comes before the pressed one.
  targetGraphic->setTint(!IsInteractable() ? colors.disabledColor
                         : pressed_        ? colors.pressedColor
                                           : colors.normalColor);
}

}  // namespace engine

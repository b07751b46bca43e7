/*
 * Keeps a switch's state and its graphic's visibility in step. The notifying setter goes through
 * the silent one, so listeners run after both are updated.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& /*e*/) {
  if (isActiveAndEnabled() && IsInteractable()) setIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->setEnabled(isOn_);
}

}  // namespace engine

/*
 * Passes clicks to listeners, silently dropping those made while inactive or non-interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*e*/) {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine

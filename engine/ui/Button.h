#pragma once
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Calls its click listeners when pressed and released over it while
// interactable.
class Button : public Selectable, public PointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine

#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"

// Keeps its own button interactable exactly while the linked text holds
// more than one character.
class SubmitField : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> text;
  void Update() override;
};

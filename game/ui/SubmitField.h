#pragma once
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"

// A submit button that can be pressed only once its text holds more than one character.
class SubmitField final : public engine::Behaviour {
 public:
  engine::Ref<engine::RichText> text;

  void Update() override {
    if (auto* button = GetComponent<engine::Button>()) button->setInteractable(text && text->text().size() > 1);
  }
};

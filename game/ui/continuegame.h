#pragma once
#include "engine/GameObject.h"
#include "engine/ui/RichText.h"

// The continue button's caption: continuing is free.
class continuegame final : public engine::Behaviour {
 public:
  engine::Ref<engine::RichText> continueBtnSubText;
  bool noContinue = false;

  void Update() override;
};

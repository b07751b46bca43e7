#pragma once
#include "engine/GameObject.h"
#include "engine/ui/RichText.h"

// The continue screen: a 3-second countdown; a tap before it runs out
// continues the run, its end opens game over.
class CanvasGameContinue final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> continuePanel;
  engine::Ref<engine::RichText> countdownText;
  float countdownTime = 3;

  void OnEnable() override;
  void Update() override;

 private:
  bool gameOverStarted_ = false;
};

#pragma once
#include <cstdint>

#include "engine/GameObject.h"

// The gameplay canvas: fills the HUD's best, lives and day's best when shown,
// and follows the day's best while it stays up.
class CanvasGameplay final : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTodayHighscoreUpdated(int32_t todayHighScore);
};

#pragma once
#include <cstdint>

#include "engine/GameObject.h"

// The game-over canvas: fills best, score, the team's added goals and the
// day's best when shown, and follows the day's best while it stays up.
class CanvasGameOver final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> gameOverPanel;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTodayHighscoreUpdated(int32_t todayHighScore);
};

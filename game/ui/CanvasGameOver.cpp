/*
 * Fills the game-over texts when the canvas is enabled, then subscribes so that a later day's best
 * replaces the one first shown. OnDisable removes the same object and method pair, which ends the
 * updates. Without a UIController, OnEnable leaves before it subscribes.
 */
#include "game/ui/CanvasGameOver.h"

#include <string>

#include "engine/PlayerPrefs.h"
#include "game/dayscore/TodayHighScoreController.h"
#include "game/shooting/GoalDetermine.h"
#include "game/ui/UIController.h"

void CanvasGameOver::OnEnable() {
  UIController* ui = UIController::Instance.get();
  if (!ui) return;
  // Without a GoalDetermine the score reads 0 and the team line +0; 7 goals give 7 and +7.
  const int goals = GoalDetermine::Instance ? GoalDetermine::Instance->goals : 0;
  ui->setGameOverHighScoreText(std::to_string(engine::PlayerPrefs::GetInt("HS")));
  ui->setGameOverScoreText(std::to_string(goals));
  ui->setAdditionalCountryScoreTextGameOver("+" + std::to_string(goals));
  if (TodayHighScoreController::Instance)
    ui->setTodayHighScoreTextGameOver(std::to_string(TodayHighScoreController::Instance->TodaysHighScore()));
  TodayHighScoreController::TodayHighscoreUpdatedE.Add(this, &CanvasGameOver::OnTodayHighscoreUpdated);
  if (gameOverPanel) gameOverPanel->SetActive(true);
}

void CanvasGameOver::OnDisable() {
  TodayHighScoreController::TodayHighscoreUpdatedE.Remove(this, &CanvasGameOver::OnTodayHighscoreUpdated);
}

void CanvasGameOver::OnTodayHighscoreUpdated(int32_t todayHighScore) {
  if (UIController::Instance) UIController::Instance->setTodayHighScoreTextGameOver(std::to_string(todayHighScore));
}

/*
 * Shows the stored best score, the lives and the day's best each time the canvas is enabled. Later
 * changes of the day's best arrive through an event, joined in OnEnable and left in OnDisable.
 * Without a UIController, OnEnable does neither.
 */
#include "game/ui/CanvasGameplay.h"

#include <string>

#include "engine/PlayerPrefs.h"
#include "game/dayscore/TodayHighScoreController.h"
#include "game/ui/UIController.h"

void CanvasGameplay::OnEnable() {
  UIController* ui = UIController::Instance.get();
  if (!ui) return;
  ui->setHighScoreText(std::to_string(engine::PlayerPrefs::GetInt("HS")));
  ui->UpdateNumLivesText();
  if (TodayHighScoreController::Instance)
    ui->setTodayHighScoreText(std::to_string(TodayHighScoreController::Instance->TodaysHighScore()));
  TodayHighScoreController::TodayHighscoreUpdatedE.Add(this, &CanvasGameplay::OnTodayHighscoreUpdated);
}

void CanvasGameplay::OnDisable() {
  TodayHighScoreController::TodayHighscoreUpdatedE.Remove(this, &CanvasGameplay::OnTodayHighscoreUpdated);
}

void CanvasGameplay::OnTodayHighscoreUpdated(int32_t todayHighScore) {
  if (UIController::Instance) UIController::Instance->setTodayHighScoreText(std::to_string(todayHighScore));
}

#pragma once
#include <cstdint>

#include "engine/Event.h"
#include "engine/GameObject.h"

// The day's best: a number drawn once a day a little above the player's
// reach, replaced by the player's own goal count once a run reaches it.
class TodayHighScoreController final : public engine::Behaviour {
 public:
  static constexpr const char* TODAY_HIGH_SCORE_PREFS = "TodaysHighScore";
  static constexpr const char* LAST_RESET_TODAY_HIGH_SCORE_PREFS = "LastResetTimeOfTodayHighScore";
  static constexpr const char* NOTIFICATION_TODAY_HIGH_SCORE_PREFS = "TodayHSNotificationSet";

  static engine::Ref<TodayHighScoreController> Instance;
  static engine::Event<int32_t> TodayHighscoreUpdatedE;

  int32_t TodaysHighScore() const;
  void setTodaysHighScore(int32_t value);
  void GenerateFakeHighScoreOfTheDay();
  void UserDefeatedTodayHighScore(int32_t userHS);

  void Awake() override;
  void OnDestroy() override;
};

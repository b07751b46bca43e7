#pragma once
#include <cstdint>

#include "engine/Event.h"
#include "engine/GameObject.h"

struct TopScoreArgs;

// The day's best: a number drawn once a day (24 hours of the device's local
// clock) a little above the player's reach, replaced by the player's own
// goal count once a run reaches it; leaving the game without having matched
// it schedules a reminder ten minutes later.
class TodayHighScoreController final : public engine::Behaviour {
 public:
  using OnTodayHighscoreUpdated = engine::Event<int32_t>;

  static constexpr const char* TODAY_HIGH_SCORE_PREFS = "TodaysHighScore";
  static constexpr const char* LAST_RESET_TODAY_HIGH_SCORE_PREFS = "LastResetTimeOfTodayHighScore";
  static constexpr const char* NOTIFICATION_TODAY_HIGH_SCORE_PREFS = "TodayHSNotificationSet";
  static constexpr const char* TODAY_HIGH_SCORE_NOTIFICATION_ID = "TODAY_HS_NOTIFICATION_ID";
  static constexpr float kReminderSeconds = 600;

  static engine::Ref<TodayHighScoreController> Instance;
  static OnTodayHighscoreUpdated TodayHighscoreUpdatedE;

  int32_t TodaysHighScore() const;
  void setTodaysHighScore(int32_t value);
  void GenerateFakeHighScoreOfTheDay();
  void UserDefeatedTodayHighScore(int32_t userHS);
  void SetupNotification();
  // A score board's best of the day takes the place of the draw; without
  // scores the draw runs.
  void UpdateScoreDisplay(const void* sender, const TopScoreArgs& args);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
};

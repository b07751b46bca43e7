#include "game/dayscore/TodayHighScoreController.h"

#include <charconv>
#include <string>

#include "engine/DateTime.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "game/ui/UIController.h"

using engine::PlayerPrefs;

engine::Ref<TodayHighScoreController> TodayHighScoreController::Instance;
engine::Event<int32_t> TodayHighScoreController::TodayHighscoreUpdatedE;


void TodayHighScoreController::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  Instance = this;
  GenerateFakeHighScoreOfTheDay();
}

void TodayHighScoreController::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

int32_t TodayHighScoreController::TodaysHighScore() const { return PlayerPrefs::GetInt(TODAY_HIGH_SCORE_PREFS); }

void TodayHighScoreController::setTodaysHighScore(int32_t value) {
  PlayerPrefs::SetInt(TODAY_HIGH_SCORE_PREFS, value);
  TodayHighscoreUpdatedE(TodaysHighScore());
}

void TodayHighScoreController::GenerateFakeHighScoreOfTheDay() {
  int64_t now = engine::DateTime::Now().ticks;
  std::string last = PlayerPrefs::GetString(LAST_RESET_TODAY_HIGH_SCORE_PREFS);
  int64_t lastTicks = 0;
  if (!last.empty() && std::from_chars(last.data(), last.data() + last.size(), lastTicks).ec == std::errc() &&
      (now - lastTicks) / engine::TimeSpan::TicksPerDay <= 0)
    return;
  int hs = PlayerPrefs::GetInt("HS");
  setTodaysHighScore(hs >= 15 ? engine::Random::Range(19, 25) : engine::Random::Range(17, 20));
  PlayerPrefs::SetInt(NOTIFICATION_TODAY_HIGH_SCORE_PREFS, 0);
  PlayerPrefs::SetString(LAST_RESET_TODAY_HIGH_SCORE_PREFS, std::to_string(now));
  if (UIController::Instance) UIController::Instance->setTodayHighScoreText(std::to_string(TodaysHighScore()));
}

void TodayHighScoreController::UserDefeatedTodayHighScore(int32_t userHS) { setTodaysHighScore(userHS); }

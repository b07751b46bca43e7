/*
 * Keeps the score to beat in PlayerPrefs and raises an event at each write. Awake and each return
 * to the game ask for a draw, which is skipped until a full day has passed since the last one. A
 * player's or score board's result replaces the number but leaves the draw time alone. Pausing
 * schedules a reminder if the flag is clear, and only a new draw clears that flag.
 */
#include "game/dayscore/TodayHighScoreController.h"

#include <charconv>
#include <string>

#include "engagement/NotificationsManager.h"
#include "engine/DateTime.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "game/leaderboard/ScoreEventArgs.h"
#include "game/support/AppNotifications.h"
#include "game/ui/UIController.h"

using standardmodules::Notifications::NotificationsManager;
using engine::PlayerPrefs;

engine::Ref<TodayHighScoreController> TodayHighScoreController::Instance;
TodayHighScoreController::OnTodayHighscoreUpdated TodayHighScoreController::TodayHighscoreUpdatedE;

void TodayHighScoreController::Awake() {
  // A second copy removes its whole game object and returns before it can draw, so the first one
  // stays registered.
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  Instance = this;
  GenerateFakeHighScoreOfTheDay();
}

void TodayHighScoreController::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the live controller.
  if (Instance.get() == this) Instance.reset();
}

int32_t TodayHighScoreController::TodaysHighScore() const { return PlayerPrefs::GetInt(TODAY_HIGH_SCORE_PREFS); }

void TodayHighScoreController::setTodaysHighScore(int32_t value) {
  PlayerPrefs::SetInt(TODAY_HIGH_SCORE_PREFS, value);
  TodayHighscoreUpdatedE(TodaysHighScore());
}

void TodayHighScoreController::GenerateFakeHighScoreOfTheDay() {
  const int64_t now = engine::DateTime::Now().ticks;
  const std::string last = PlayerPrefs::GetString(LAST_RESET_TODAY_HIGH_SCORE_PREFS);
  // The division below truncates toward zero: 23 hours after the draw gives 0 and keeps the
  // number, 25 hours gives 1 and draws again. A clock set back by two days gives -2 and also keeps
  // it.
  int64_t lastTicks = 0;
  // Whole days since the draw: none yet, or a clock set back before it, keep the day's best.
  // A stored time that does not read as ticks counts as no draw.
  if (!last.empty() && std::from_chars(last.data(), last.data() + last.size(), lastTicks).ec == std::errc() &&
      (now - lastTicks) / engine::TimeSpan::TicksPerDay <= 0)
    return;
  const int hs = PlayerPrefs::GetInt("HS");
  // The stored HS picks the range: 14 uses the one from 17 to 20, 15 the one from 19 to 25.
  setTodaysHighScore(hs >= 15 ? engine::Random::Range(19, 25) : engine::Random::Range(17, 20));
  // Gives the new number its own reminder; without this the flag of the previous draw would
  // suppress it.
  PlayerPrefs::SetInt(NOTIFICATION_TODAY_HIGH_SCORE_PREFS, 0);
  // Ticks are too large for a 32-bit integer, so they are stored as decimal text and parsed back
  // above.
  PlayerPrefs::SetString(LAST_RESET_TODAY_HIGH_SCORE_PREFS, std::to_string(now));
  if (UIController::Instance) UIController::Instance->setTodayHighScoreText(std::to_string(TodaysHighScore()));
}

void TodayHighScoreController::UserDefeatedTodayHighScore(int32_t userHS) {
  // No comparison is made here: the caller must already know that the score was reached.
  setTodaysHighScore(userHS);
  // The flag stays set: one reminder per draw.
  if (NotificationsManager* notifications = AppNotifications())
    notifications->CancelNotification(TODAY_HIGH_SCORE_NOTIFICATION_ID);
}

void TodayHighScoreController::SetupNotification() {
  NotificationsManager* notifications = AppNotifications();
  if (!notifications) return;
  notifications->ScheduleNotification(kReminderSeconds, "Kelvara Games",
                                      "Kick the ball to beat today's high score " + std::to_string(TodaysHighScore()),
                                      TODAY_HIGH_SCORE_NOTIFICATION_ID, TODAY_HIGH_SCORE_NOTIFICATION_ID, false);
  // Set only after scheduling, so a pause without a notifications manager leaves the flag at 0 and
  // the next pause tries again.
  PlayerPrefs::SetInt(NOTIFICATION_TODAY_HIGH_SCORE_PREFS, 1);
}

void TodayHighScoreController::OnApplicationPause(bool paused) {
  if (!paused) {
    GenerateFakeHighScoreOfTheDay();
    return;
  }
  if (PlayerPrefs::GetInt(NOTIFICATION_TODAY_HIGH_SCORE_PREFS) != 0) return;
  // Equal values mean the player already holds the day's best, and there is nothing to remind them
  // of.
  if (TodaysHighScore() != PlayerPrefs::GetInt("HS")) SetupNotification();
}

void TodayHighScoreController::UpdateScoreDisplay(const void* /*sender*/, const TopScoreArgs& args) {
  // The first entry is taken as the best, so the list has to arrive with its top score in front.
  if (!args.TopScores.empty())
    setTodaysHighScore(static_cast<int32_t>(args.TopScores.front().Score));
  else
    GenerateFakeHighScoreOfTheDay();
}

/*
 * Keeps the lives count and the refill countdown in PlayerPrefs, so both outlast the session.
 * StartCoundown stores a started flag and the due time of day, RunTimer ticks at once and then
 * each second, and UpdateTimer compares the clock with the stored time until it can give a life.
 * EndCountdown clears the flag, which is what lets a later countdown start afresh.
 */
#include "game/lives/LivesController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engagement/NotificationsManager.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/support/AppNotifications.h"
#include "game/ui/UIController.h"

using standardmodules::Notifications::NotificationsManager;
using engine::DateTime;
using engine::PlayerPrefs;

engine::Ref<LivesController> LivesController::Instance;

namespace {

std::string TwoDigits(long long value) {
  char text[24];
  std::snprintf(text, sizeof text, "%02lld", value);
  return text;
}

// "30" for whole minutes, as the log has always shown them.
std::string MinutesText(double minutes) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", minutes);
  return text;
}

}  // namespace

// InvokeRepeating and CancelInvoke find the tick by this name, so the strings must agree.
LivesController::LivesController() { RegisterMessage("UpdateTimer", &LivesController::UpdateTimer); }

void LivesController::Awake() { Instance = this; }

void LivesController::OnDestroy() {
  // Another controller may have taken Instance in its Awake; only the current holder clears it.
  if (Instance.get() == this) Instance.reset();
}

void LivesController::Start() {
  // A first launch with two lives or fewer is set to one life and marked. After that mark, a start
  // with no lives takes the countdown up again; in other cases the count stays as stored.
  if (PlayerPrefs::GetInt("firstLaunch") == 0 && NumLives() <= 2) {
    setNumLives(1);
    PlayerPrefs::SetInt("firstLaunch", 1);
  } else if (NumLives() == 0 && PlayerPrefs::GetInt("firstLaunch") != 0) {
    ResumeCountdown();
  }
  engine::Debug::Log("set numLives to = " + std::to_string(NumLives()));
}

int LivesController::NumLives() const { return PlayerPrefs::GetInt("numLives"); }

void LivesController::setNumLives(int lives) {
  PlayerPrefs::SetInt("numLives", lives);
  if (UIController::Instance) UIController::Instance->UpdateNumLivesText();
}

// The countdown's notification stays scheduled: it is not cancelled here.
void LivesController::GiveLives(int lives) {
  setNumLives(NumLives() + lives);
  engine::Debug::Log("LifeController: GiveLives = " + std::to_string(NumLives()));
  // A gift from elsewhere ends a running countdown as well, not just the refill's own life.
  EndCountdown();
}

void LivesController::ResumeCountdown() {
  if (!timerText) return;
  if (PlayerPrefs::GetInt("countdownStarted") == 1) {
    RunTimer();
  } else {
    engine::Debug::Log("Starting Countdown from inside ResumeCountdown");
    StartCoundown(kRefillMinutes);
  }
}

void LivesController::StartCoundown(double minutes) {
  engine::Debug::Log("Starting Countdown");
  // The flag guards the stored due time: a second call while a countdown runs would otherwise push
  // it back.
  if (!timerText || PlayerPrefs::GetInt("countdownStarted") == 1) return;
  PlayerPrefs::SetInt("countdownStarted", 1);
  PlayerPrefs::SetString("timeForLife", TimeOfDayText(DateTime::Now().AddMinutes(minutes)));
  engine::Debug::Log("TimeLeft: " + MinutesText(minutes));
  RunTimer();
  // The delay is in seconds, 30 minutes giving 1800; without a manager the countdown runs with no
  // notification.
  if (NotificationsManager* notifications = AppNotifications())
    notifications->ScheduleNotification(static_cast<float>(minutes * 60), kNotificationTitle, kNotificationMessage,
                                        kNotificationId, kNotificationId, false);
}

void LivesController::RunTimer() {
  UpdateTimer();
  // The first tick may have ended the countdown already.
  CancelInvoke("UpdateTimer");
  // The repeat was cancelled just before, so calling RunTimer twice still leaves one tick a
  // second.
  if (PlayerPrefs::GetInt("countdownStarted") == 1) InvokeRepeating("UpdateTimer", 1, 1);
}

void LivesController::UpdateTimer() {
  const DateTime now = DateTime::Now();
  const std::string stored = PlayerPrefs::GetString("timeForLife");
  std::optional<DateTime> target = ParseTimeOfDay(stored, now);
  if (!target) {
    // A damaged due time starts a fresh 30 minutes rather than giving a life.
    engine::Debug::Log(stored + " is not in the correct format.");
    target = now.AddMinutes(kRefillMinutes);
    PlayerPrefs::SetString("timeForLife", TimeOfDayText(*target));
  }
  const double left = (*target - now).TotalSeconds();
  // A single life is given, however many seconds ago the due time passed.
  if (left <= 0) {
    GiveLives(1);
    EndCountdown();
  } else if (left > kRearmSeconds) {
    // With the due time at 12:30:00 and the clock set back to 11:00:00, 5400 seconds are left, so
    // the due time becomes 11:30:00; the text follows on the next tick.
    PlayerPrefs::SetString("timeForLife", TimeOfDayText(now.AddMinutes(kRefillMinutes)));
  } else {
    time = static_cast<float>(left);
    SetTimerText(CountdownText(left));
  }
}

void LivesController::EndCountdown() {
  SetTimerText("Full");
  PlayerPrefs::SetInt("countdownStarted", 0);
  CancelInvoke();
}

void LivesController::ContinueGameLives() {
  if (UIController::Instance) UIController::Instance->StartGame(false, true);
}

void LivesController::SetTimerText(const std::string& text) {
  if (timerText) timerText->setText(text);
}

std::string LivesController::TimeOfDayText(DateTime time) {
  return TwoDigits(time.Hour()) + ":" + TwoDigits(time.Minute()) + ":" + TwoDigits(time.Second());
}

std::optional<DateTime> LivesController::ParseTimeOfDay(const std::string& text, DateTime today) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  int fields[3];
  // Fields start at 0, 3 and 6, so "18:05:30" gives 18, 5 and 30.
  for (int i = 0; i < 3; ++i) {
    const char high = text[static_cast<size_t>(i * 3)], low = text[static_cast<size_t>(i * 3 + 1)];
    if (high < '0' || high > '9' || low < '0' || low > '9') return std::nullopt;
    fields[i] = (high - '0') * 10 + (low - '0');
  }
  if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return std::nullopt;
  return today.Date() + engine::TimeSpan::FromHours(fields[0]) + engine::TimeSpan::FromMinutes(fields[1]) +
         engine::TimeSpan::FromSeconds(fields[2]);
}

std::string LivesController::CountdownText(double secondsLeft) {
  // Rounded to whole seconds before splitting, so 59.6 s reads "01:00", never "00:60".
  const long long whole = std::llround(std::max(secondsLeft, 0.0));
  // Minutes are not split into hours: 3700 seconds read "61:40".
  return TwoDigits(whole / 60) + ":" + TwoDigits(whole % 60);
}

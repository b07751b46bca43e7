#pragma once
#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/ui/RichText.h"

// The stored lives count shown on the HUD, the lives the social pages give,
// the 30-minute refill on the device's local clock with its countdown text
// and notification, and the continue tap of the continue screen (a continue
// costs nothing).
class LivesController final : public engine::Behaviour {
 public:
  static constexpr double kRefillMinutes = 30;
  // A due time further ahead than this (the clock went back) starts again.
  static constexpr double kRearmSeconds = 1801;
  static constexpr const char* kNotificationTitle = "Kelvara Games";
  static constexpr const char* kNotificationMessage = "You have +1 Lives! Lead your team to victory!";
  static constexpr const char* kNotificationId = "LIVES_NOTIFICATION_ID";

  static engine::Ref<LivesController> Instance;

  // The countdown runs only when the scene links this text.
  engine::Ref<engine::RichText> timerText;
  float time = 0;  // seconds left at the last tick

  LivesController();

  int NumLives() const;
  void setNumLives(int lives);
  void GiveLives(int lives);
  void ResumeCountdown();
  void StartCoundown(double minutes);
  void UpdateTimer();  // one tick, once a second while the countdown runs
  void EndCountdown();
  void ContinueGameLives();

  // "HH:mm:ss" of a local time (the stored due time has no date).
  static std::string TimeOfDayText(engine::DateTime time);
  // That time of day on the date of `today`; nothing unless exactly "HH:mm:ss".
  static std::optional<engine::DateTime> ParseTimeOfDay(const std::string& text, engine::DateTime today);
  // "mm:ss" of the time left, taken in whole seconds first.
  static std::string CountdownText(double secondsLeft);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetTimerText(const std::string& text);
  // The first tick now, then one a second.
  void RunTimer();
};

/*
 * Runs a waiting screen frame by frame: it takes the time since the stored date, shows what is
 * left of five minutes and loads scene 1 when the minutes run out. Escape and the reward leave the
 * screen by other ways.
 */
#include "game/lives/WaitforMins.h"

#include <charconv>
#include <string>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"

using engine::DateTime;
using engine::PlayerPrefs;

DateTime WaitforMins::FromBinary(int64_t data) {
  constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
  const auto bits = static_cast<uint64_t>(data);
  const auto ticks = static_cast<int64_t>(bits & kTicksMask);
  if (bits & 0x8000'0000'0000'0000ull)  // local: kept as UTC ticks
    return DateTime(ticks + engine::CurrentClock().LocalOffsetTicks(), engine::DateTimeKind::Local);
  // With the top bit clear, the next bit marks UTC; a stored 0 is therefore tick 0 of unspecified
  // kind.
  return DateTime(ticks, (bits >> 62) == 1 ? engine::DateTimeKind::Utc : engine::DateTimeKind::Unspecified);
}

void WaitforMins::ReadyButton() {
  if (rebtn) rebtn->setInteractable(true);
  watched = true;
}

void WaitforMins::Awake() { ReadyButton(); }

void WaitforMins::Start() { ReadyButton(); }

void WaitforMins::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    if (PlayerPrefs::GetInt("Lives") <= 0)
      engine::Application::Quit();
    else
      engine::SceneManager::LoadScene(1);
    return;
  }
  currentDate = DateTime::Now();
  const std::string stored = PlayerPrefs::GetString("sysString", "0");
  int64_t binary = 0;
  std::from_chars(stored.data(), stored.data() + stored.size(), binary);  // unreadable: the smallest date
  const engine::TimeSpan span = currentDate - FromBinary(binary);
  // After 1 minute 20 seconds this shows 3 and 39; at 5 minutes mins becomes -1, which ends the
  // wait below.
  mins = 4 - span.Minutes();
  secs = 59 - span.Seconds();
  if (mins < 0) {
    if (Mins) Mins->setText("00");
    if (Secs) Secs->setText("00");
    if (InfoText) InfoText->setText("NEW LIFE IN 00:00s, OR CONTINUE BY...");
    engine::SceneManager::LoadScene(1);
    return;
  }
  if (Mins) Mins->setText(std::to_string(mins));
  if (Secs) Secs->setText(std::to_string(secs));
  if (InfoText) InfoText->setText("NEW LIFE IN " + std::to_string(mins) + ":" + std::to_string(secs) + ", OR CONTINUE BY...");
}

void WaitforMins::rewardedButton() {
  // The count is set to 5, not raised by 5, under a key apart from the "numLives" of
  // LivesController.
  PlayerPrefs::SetInt("Lives", 5);
  engine::SceneManager::LoadScene(2);
}

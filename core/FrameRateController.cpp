/*
 * Each Update records the frame's duration, applies the current cap and, once 60 slots have been
 * written, closes a window. Closed windows feed CurrentFrameRate and the count of slow windows
 * that can switch on power saving. The static methods work through Instance, which Awake sets.
 */
#include "core/FrameRateController.h"

#include <algorithm>
#include <limits>

#include "engine/Application.h"
#include "engine/Time.h"

namespace StandardModules::Scripts {

float FrameRateController::CurrentFrameRate() {
  std::array<float, 60> windows{};
  if (FrameRateController* c = Instance.get()) windows = c->last60frameTimes;
  float sum = 0;
  int count = 0;
  for (float t : windows) {
    sum += t;
    // New windows enter at the back, so the zeros at the front are unused slots and are not
    // counted. Two windows of 0.02 s give 2 / 0.04 = 50.
    if (sum > 0) ++count;
  }
  if (sum == 0) return std::numeric_limits<float>::quiet_NaN();  // 0 / 0
  return static_cast<float>(count) / sum;
}

bool FrameRateController::PowerSavingEnabled() {
  FrameRateController* c = Instance.get();
  return c && c->_powerSaveEnabled;
}

void FrameRateController::SetTempPowersave(bool enabled, int frameRate) {
  if (FrameRateController* c = Instance.get()) {
    c->forceTempPowersave = enabled;
    c->tempPowersaveFps = frameRate;
  }
}

void FrameRateController::TrackedAction(float bonusDelay) {
  if (FrameRateController* c = Instance.get())
    c->lastTrackedAction = std::max(c->lastTrackedAction, engine::Time::time() + bonusDelay);
}

int FrameRateController::GetCurrentFpsTarget() const {
  // The order sets the priority: the temporary cap beats sleep, and sleep beats power saving.
  if (forceTempPowersave) return tempPowersaveFps;
  if (allowSleepMode && engine::Time::time() - lastTrackedAction >= static_cast<float>(secondsUntilSleep))
    return sleepFpsCap;
  if (PowerSavingEnabled()) return powersaveFpsCap;
  return 60;
}

float FrameRateController::UpdateFrameTimes() {
  float sum = 0;
  bool written = false;
  for (int i = 0; i < 60; ++i) {
    if (frameCounter == 60) frameCounter = 0;
    if (i != 59) frameTimes[i] = frameTimes[i + 1];
    // Without the flag, the increment below would make the next slot match as well, and one frame
    // would fill the rest of the array.
    if (!written && i == frameCounter) {
      frameTimes[i] = engine::Time::unscaledDeltaTime();
      ++frameCounter;
      written = true;
    }
    sum += frameTimes[i];
  }
  return sum;
}

void FrameRateController::Awake() {
  if (Instance && Instance.get() != this) {
    setEnabled(false);
    return;
  }
  Instance = this;
  timeUntilThresholdReset = countResetCooldown;
  _powerSaveEnabled = forcePowerSave;
}

void FrameRateController::Update() {
  const float sum = UpdateFrameTimes();
  const int target = GetCurrentFpsTarget();
  engine::Application::setTargetFrameRate(target);
  // The counter holds 60 just after the last slot is written; the next call wraps it to 0.
  if (frameCounter != 60) return;
  std::rotate(last60frameTimes.begin(), last60frameTimes.begin() + 1, last60frameTimes.end());
  last60frameTimes.back() = sum / 60;
  // The temporary and sleep caps are no sign of a slow device.
  const int cap = PowerSavingEnabled() ? powersaveFpsCap : 60;
  if (target < cap) return;
  timeUntilThresholdReset -= sum;
  // A window of 1.5 s means 40 frames per second, which is slow against a threshold of 50.
  if (allowAutoSave && 60 / sum < static_cast<float>(autoSaveThreshold)) {
    ++timesBelowTargetFramerate;
    // Equality rather than "at least" makes the event fire once as the count passes the limit.
    if (timesBelowTargetFramerate == countBeforeActivation) {
      onPowersaveThresholdReached.Invoke();
      _powerSaveEnabled = true;
    }
    timeUntilThresholdReset = countResetCooldown;
  }
  if (timeUntilThresholdReset <= 0) timesBelowTargetFramerate = 0;
}

}  // namespace StandardModules::Scripts

#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace StandardModules::Scripts {

// Caps the frame rate every frame and measures it in windows of 60 frames;
// drops into power-save after enough slow windows (when allowed), and into
// the sleep cap after a quiet spell (when allowed). The measured rate feeds
// the analytics records and the hang report.
class FrameRateController : public engine::Behaviour {
 public:
  using AutopowersaveThresholdDelegate = engine::Event<>;

  int powersaveFpsCap = 30;
  bool forcePowerSave = false;
  bool allowAutoSave = false;
  int autoSaveThreshold = 50;
  int countBeforeActivation = 15;
  float countResetCooldown = 25;
  bool allowSleepMode = false;
  int secondsUntilSleep = 5;
  int sleepFpsCap = 15;

  static inline engine::Ref<FrameRateController> Instance;
  static inline AutopowersaveThresholdDelegate onPowersaveThresholdReached;

  std::array<float, 60> frameTimes{};
  std::array<float, 60> last60frameTimes{};  // the windows' mean frame times
  int frameCounter = 0;
  int timesBelowTargetFramerate = 0;
  float timeUntilThresholdReset = 0;
  bool forceTempPowersave = false;
  int tempPowersaveFps = 15;
  float lastTrackedAction = 0;

  // Frames per second over the stored windows; not a number before the
  // first window, or without a controller.
  static float CurrentFrameRate();
  static bool PowerSavingEnabled();
  static void SetTempPowersave(bool enabled, int frameRate);
  static void TrackedAction(float bonusDelay);
  int GetCurrentFpsTarget() const;
  float UpdateFrameTimes();

  void Awake() override;
  void Update() override;

 private:
  bool _powerSaveEnabled = false;
};

}  // namespace StandardModules::Scripts

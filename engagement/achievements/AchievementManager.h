#pragma once
#include <functional>
#include <map>
#include <string>

#include "engagement/achievements/VxAchievement.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"

namespace StandardModules::Social_Platform_Plugin::Scripts {

// Reads the player's achievement progress from the game services, pushes the
// progress of the game's achievements (the application's `Achievements`) to
// them, grants quest stars for completed ones and sends an analytics event
// on completion; its button opens the platform's achievement screen. The
// state is the run's, shared by every instance.
class AchievementManager : public engine::Behaviour {
 public:
  static constexpr const char* IOSSignInText =
      "Sign in to Game Center in Settings > Game Center to allow achievements!";
  static constexpr const char* AndroidSignInText =
      "Sign in to Google Play Games in Settings > Google > Play Games to allow achievements!";

  static inline bool _failedAuthThisSession = false;  // nothing sets it
  static inline bool _isCheckingAchievements = false;
  static inline bool _shouldCheckAgain = false;
  static std::map<std::string, double>& AchievementProgress();
  // The latest live instance: hosts the check when there is no application manager.
  static inline engine::Ref<AchievementManager> Instance;

  static void LoadAchievementStatus();
  static void CheckAchievementUnlock();
  static void ReportProgressCallback(const VxAchievement& achievement, bool success);
  static void ReportAchievementEvent(const VxAchievement& achievement);
  static double GetCachedProgress(const VxAchievement& achievement);
  static void SetCachedProgress(const VxAchievement& achievement, double progress);
  // The platform sign-in request: empty, so its callback never runs.
  static void VxAuthenticate(std::function<void(bool success, const std::string& error)> callback);
  // A fresh run's state.
  static void ResetState();

  void OnAchievementButtonPressed();
  void SpawnErrorDialog();

  void Awake() override;

 private:
  static engine::Coroutine CheckAchievementUnlockCoroutine();
  static engine::Coroutine ProcessAchievements();
  static void OpenAchievementScreen();
};

// Small helpers of the achievement module.
class Helper {
 public:
  // Adds one to the integer preference (default 0).
  static void IncPref(const std::string& key);
};

}  // namespace StandardModules::Social_Platform_Plugin::Scripts

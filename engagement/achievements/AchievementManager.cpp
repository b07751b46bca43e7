/*
 * Keeps achievement progress in step between the game and the platform's game services.
 * LoadAchievementStatus fills a cache with the remote values and then starts the check, which
 * reports each achievement whose own progress is ahead of the cache; the cache rises once the
 * service confirms. One check runs at a time, and two static flags turn requests made meanwhile
 * into another pass. Completed achievements are handed to the quest rewards on the way, and the
 * sign-in button leads to the achievement screen or an error dialog.
 */
#include "engagement/achievements/AchievementManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/MainThreadDispatcher.h"
#include "core/VxGameManager.h"
#include "data/analytics/PlayerStat.h"
#include "engagement/AppEngagement.h"
#include "engagement/achievements/SocialSigninMessage.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "platform/GameServices.h"

namespace StandardModules::Social_Platform_Plugin::Scripts {
namespace {

using engine::Debug::Log;
using platform::GameServices;

// "{0}"-style texts with the values in order.
std::string Format(std::string pattern, std::initializer_list<std::string> values) {
  // The value's position picks its slot and only the first occurrence is replaced: "{0} to {1}"
  // with "A" and "50" gives "A to 50".
  int index = 0;
  for (const std::string& value : values) {
    std::string slot = "{" + std::to_string(index++) + "}";
    if (auto at = pattern.find(slot); at != std::string::npos) pattern.replace(at, slot.size(), value);
  }
  return pattern;
}

// Percent text as the invariant culture writes a double: no trailing zeros.
std::string PercentText(double value) {
  char buffer[32];
  // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 prints as 0.3, and the
  // longest result still fits the buffer.
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

// Nearest completion first; a cached value past 100 sorts last.
int DistanceToCompletion(const VxAchievement& achievement) {
  // A cached 90 gives 10 and an unknown achievement gives 100. The cast drops fractions, so 99.5
  // ties with 100 at 0.
  double cached = AchievementManager::GetCachedProgress(achievement);
  return cached > 100 ? INT_MAX : static_cast<int>(std::fabs(100 - cached));
}

}  // namespace

std::map<std::string, double>& AchievementManager::AchievementProgress() {
  // Built on first use, so it is ready even for code that runs during static initialization.
  static std::map<std::string, double> progress;
  return progress;
}

void AchievementManager::ResetState() {
  _failedAuthThisSession = _isCheckingAchievements = _shouldCheckAgain = false;
  AchievementProgress().clear();
}

void AchievementManager::Awake() { Instance = this; }

void AchievementManager::LoadAchievementStatus() {
  Log("Loading past achievement statuses");
  // An empty answer still reaches the check at the end, so local progress is pushed even when the
  // service reports nothing.
  GameServices::LoadAchievements([](std::vector<GameServices::AchievementStatus> reported) {
    if (!reported.empty())
      Log("Got " + std::to_string(reported.size()) + " achievements that were already partially unlocked or completed");
    for (const auto& status : reported) {
      auto& achievements = AppEngagement::Get().Achievements;
      auto it = std::find_if(achievements.begin(), achievements.end(),
                             [&](const VxAchievement& a) { return a.ID() == status.id; });
      if (it == achievements.end()) {
        engine::Debug::LogError("Achievement with ID " + status.id +
                                " from LoadAchievements is not present in VxGameManager.Instance.Achievements.");
        continue;
      }
      Log(Format("Achievement {0} has progress {1}% remotely - Awarding collection if it's >100",
                 {it->ToString(), PercentText(status.percentCompleted)}));
      // Award is called on every load and again on every pass for a completed achievement, so it
      // has to tolerate repeats.
      if (status.percentCompleted >= 100) AppEngagement::Get().vxQuestRewards.Award(*it);
      // Must come before the check below: the cached remote value is what keeps progress the
      // service already has from being sent again.
      SetCachedProgress(*it, status.percentCompleted);
    }
    CheckAchievementUnlock();
  });
}

void AchievementManager::CheckAchievementUnlock() {
  const bool signedIn = GameServices::IsAuthenticated();
  Log(Format("Achievements - Starting check unlock coroutine. Authenticated? {0} - Achievement Count: {1}",
             {signedIn ? "True" : "False", std::to_string(AppEngagement::Get().Achievements.size())}));
  if (!signedIn) return;
  // A request during a run isn't lost: the flag makes the running coroutine go round once more,
  // and several requests share that one extra pass.
  if (_isCheckingAchievements) {
    _shouldCheckAgain = true;
    return;
  }
  engine::Behaviour* host = AppEngagement::Manager();
  if (!host) host = Instance.get();
  if (!host) {
    engine::Debug::LogWarning("Achievements - no application manager to run the check on");
    return;
  }
  // Set only once a host is found; set earlier, the return above would leave it on and block later
  // checks.
  _isCheckingAchievements = true;
  host->StartCoroutine(CheckAchievementUnlockCoroutine());
}

engine::Coroutine AchievementManager::CheckAchievementUnlockCoroutine() {
  do {
    // Cleared before the pass, not after it, so that a request or a failed report arriving while
    // the pass is suspended still triggers another.
    _shouldCheckAgain = false;
    co_await ProcessAchievements();
  } while (_shouldCheckAgain);
  _isCheckingAchievements = false;
}

engine::Coroutine AchievementManager::ProcessAchievements() {
  Log("Achievements - Check Achievement Unlock Coroutine Started");
  // A copy, because the coroutine suspends between items and the application's list could change
  // meanwhile; sorting also leaves that list's own order alone.
  std::vector<VxAchievement> ordered = AppEngagement::Get().Achievements;
  std::stable_sort(ordered.begin(), ordered.end(), [](const VxAchievement& a, const VxAchievement& b) {
    return DistanceToCompletion(a) < DistanceToCompletion(b);
  });
  for (const VxAchievement& achievement : ordered) {
    bool pause = false;
    try {
      const int progress = achievement.GetProgress();
      if (progress >= 100) {
        Log(Format("Awarding achievement {0} if it hasn't been awarded already", {achievement.ToString()}));
        AppEngagement::Get().vxQuestRewards.Award(achievement);
      }
      // Compares with the last confirmed value: cached 40 and progress 41 is reported, 40 again is
      // not. The 0.01 margin absorbs rounding, as the cache holds values rounded to float.
      // Progress beyond 100 counts too, so 120 after a cached 100 is sent.
      if (progress >= 1 && progress - GetCachedProgress(achievement) >= 0.01) {
        Log(Format("Achievements - Achievement setting {0} progress to {1}",
                   {achievement.ToString(), std::to_string(progress)}));
        // The answer may come on any thread.
        GameServices::ReportProgress(achievement.ID(), progress, [achievement](bool success) {
          // Moves the work to the main thread, where the unlocked cache and flags are used. The
          // achievement is captured by value since the answer can outlive the loop's copy of the
          // list.
          standardmodules::Utils::MainThreadDispatcher::Enqueue(
              [achievement, success] { ReportProgressCallback(achievement, success); });
        });
        pause = true;
      }
    } catch (const std::exception& e) {
      engine::Debug::LogWarning(Format("Achievements - Exception while checking achievement unlock {0}: {1}",
                                       {achievement.CanonicalName, e.what()}));
      pause = true;
    }
    // Waits here because C++ forbids co_await inside a catch handler. Only items that were
    // reported or threw cost a second: 3 reports among 20 achievements take about 3 seconds.
    if (pause) co_await engine::WaitForSeconds(1);
  }
}

void AchievementManager::ReportProgressCallback(const VxAchievement& achievement, bool success) {
  Log(Format("Achievements - {0} registering [{1}]", {success ? "succeeded" : "failed", achievement.ToString()}));
  // The cache stays as it was, so the next pass sees the same difference and reports it again.
  if (!success) {
    _shouldCheckAgain = true;
    return;
  }
  // Must run before the cache is raised: a cached value still below 100 is what marks this as the
  // first confirmed completion, and so keeps the event from repeating.
  if (GetCachedProgress(achievement) < 100 && achievement.GetProgress() >= 100) ReportAchievementEvent(achievement);
  SetCachedProgress(achievement, achievement.GetProgress());
}

void AchievementManager::ReportAchievementEvent(const VxAchievement& achievement) {
  // Only at exactly 100: a count beyond the denominator sends nothing.
  if (achievement.GetProgress() != 100) return;
  StandardModule::PlayerStat stat(true);
  stat.counter = "achievement";
  stat.type = achievement.ID();
  stat.end_state = "100";
  stat.type_2 = achievement.TrackingName();
  stat.SendEvent("Rating");
}

double AchievementManager::GetCachedProgress(const VxAchievement& achievement) {
  // Uses find, as operator[] would add an entry for each achievement merely asked about. An
  // unknown one counts as 0, so its first whole percent is reported.
  auto it = AchievementProgress().find(achievement.ID());
  return it == AchievementProgress().end() ? 0 : it->second;
}

void AchievementManager::SetCachedProgress(const VxAchievement& achievement, double progress) {
  // The cache never falls: with 60 cached, storing 40 keeps 60, and local progress of 40 is then
  // not sent over the higher remote value.
  const float stored =
      static_cast<float>(std::max(static_cast<float>(progress), static_cast<float>(GetCachedProgress(achievement))));
  AchievementProgress()[achievement.ID()] = stored;
}

void AchievementManager::VxAuthenticate(std::function<void(bool success, const std::string& error)>) {}

void AchievementManager::OpenAchievementScreen() { GameServices::ShowAchievementsUI(); }

void AchievementManager::OnAchievementButtonPressed() {
  if (GameServices::IsAuthenticated()) {
    Log("User authenticated, showing achievements");
    OpenAchievementScreen();
  } else if (_failedAuthThisSession) {
    Log("We already failed auth this session, showing error dialog");
    SpawnErrorDialog();
  } else {
    Log("User did not attempt an authentication this session, authenticating");
    // Holds a Ref rather than a bare pointer because the answer comes later; the dialog is skipped
    // if the manager is gone by then.
    VxAuthenticate([self = engine::Ref<AchievementManager>(this)](bool success, const std::string& error) {
      standardmodules::Utils::MainThreadDispatcher::Enqueue([self, success, error] {
        if (success) {
          Log("User successfully authenticated via button press, showing achievements");
          OpenAchievementScreen();
        } else {
          Log("User failed to authenticate via button press (" + error + "), showing error dialog");
          if (AchievementManager* manager = self.get()) manager->SpawnErrorDialog();
        }
      });
    });
  }
}

void AchievementManager::SpawnErrorDialog() {
  Log("Spawning Error Dialog");
  auto hint = engine::Resources::Load<engine::GameObjectTemplate>(SocialSigninMessage::TemplatePath);
  if (!hint) {
    engine::Debug::LogError(std::string("Missing template ") + SocialSigninMessage::TemplatePath);
    return;
  }
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  // Without an object named "Canvas" the dialog is created with no parent.
  engine::GameObject* made = hint->Instantiate(canvas ? canvas->transform() : nullptr);
  if (auto* message = made ? made->GetComponent<SocialSigninMessage>() : nullptr) message->SetText(AndroidSignInText);
}

void Helper::IncPref(const std::string& key) {
  // A missing key reads as 0, so the first call stores 1.
  engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1);
}

}  // namespace StandardModules::Social_Platform_Plugin::Scripts

#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

// The scene "Engagement", where the modules this game never starts are
// played as a game that uses them would: the rating panel and the native
// rate pop-ups, the daily challenge with its calendar and reminder,
// achievements with their stars, quest rewards and both toasters.
class EngagementShowcase : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "Engagement";
  // The demo's goal count, which its achievements follow.
  static constexpr const char* kGoalsKey = "ShowcaseGoals";

  engine::Ref<engine::Text> status;
  engine::Ref<engine::GameObject> challengePanel;
  engine::Ref<engine::Text> challengeText;
  engine::Ref<engine::Transform> canvas;

  void OpenRatingPanel();
  void OpenNativeRatePopUp();
  void OpenCalendar();
  void StartDailyChallenge();
  void SaveChallengeProgress();
  void CompleteChallenge();
  void ScoreGoal();
  void CheckAchievements();
  void OpenAchievements();
  void ShowToast();

  void Start() override;
  void Update() override;

  // The demo's achievements, reward catalogue and reminder texts.
  static void SetUpDemoContent();
  static std::string StatusLine();
};

void RegisterEngagementScene();

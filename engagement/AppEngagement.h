#pragma once
#include <memory>
#include <vector>

#include "engagement/RateGate.h"
#include "engagement/achievements/VxAchievement.h"
#include "engagement/quests/VxQuestRewards.h"
#include "engagement/toast/ToastController.h"
#include "engine/Object.h"

namespace StandardModule {
class VxGameManager;
}

// What the application manager keeps of the engagement modules: its rate
// gate, quest rewards, achievements and toasters. The core cannot name these
// types, so they are kept here for the run, and the manager reaches them
// through its framework hooks (filled in at start-up).
class AppEngagement {
 public:
  static AppEngagement& Get();
  // A fresh set (tests run many managers in one process).
  static void Reset();
  // The object templates of the engagement screens (the rating panel, the
  // calendar, the sign-in hint), for the application's start-up.
  static void RegisterTemplates();
  // The live application manager, or none; never creates one.
  static StandardModule::VxGameManager* Manager();

  // Made when the manager starts; MatchServices asks it after every run.
  std::unique_ptr<RateGate> RateChecker;
  StandardModules::VxQuestRewards::VxQuestRewards vxQuestRewards;
  std::vector<StandardModules::Social_Platform_Plugin::Scripts::VxAchievement> Achievements;  // none in this game
  engine::Ref<StandardModules::Toast::AchievementToastController> achievementToaster;
  engine::Ref<StandardModules::Toast::ToastController> toaster;

  // The gate, made on first use when the manager has not made it yet.
  RateGate& Gate();
};

/*
 * Keeps one set of engagement state for the whole run behind Get(), and lets other code empty it,
 * find the live manager and register the screen templates.
 */
#include "engagement/AppEngagement.h"

#include "core/VxGameManager.h"
#include "engagement/achievements/SocialSigninMessage.h"
#include "engagement/daily/calendar/CalendarLayoutView.h"
#include "engagement/daily/calendar/CalendarScreen.h"
#include "engagement/rate/RateGame.h"
#include "engine/GameObject.h"
#include "engine/resources/Resources.h"

AppEngagement& AppEngagement::Get() {
  static AppEngagement engagement;
  return engagement;
}

// Empties the one set in place, so references from Get() stay good, while one taken from Gate()
// dangles because the gate itself is deleted.
void AppEngagement::Reset() {
  AppEngagement& current = Get();
  current.RateChecker.reset();
  current.vxQuestRewards = {};
  current.Achievements.clear();
  current.achievementToaster = nullptr;
  current.toaster = nullptr;
}

// Searches anew on each call and may return null, so the result must be tested.
StandardModule::VxGameManager* AppEngagement::Manager() {
  return engine::FindObjectOfType<StandardModule::VxGameManager>();
}

RateGate& AppEngagement::Gate() {
  if (!RateChecker) RateChecker = std::make_unique<RateGate>();
  return *RateChecker;
}

void AppEngagement::RegisterTemplates() {
  engine::Resources::RegisterTemplate(RateGame::TemplatePath, &RateGame::Build);
  engine::Resources::RegisterTemplate(Standardmodules::VxDailyChallenge::Calendar::CalendarScreen::TemplatePath,
                                      &Standardmodules::VxDailyChallenge::Calendar::CalendarLayoutView::Build);
  engine::Resources::RegisterTemplate(
      StandardModules::Social_Platform_Plugin::Scripts::SocialSigninMessage::TemplatePath,
      &StandardModules::Social_Platform_Plugin::Scripts::SocialSigninMessage::Build);
}

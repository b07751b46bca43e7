/*
 * Stamps each game event with the goal count, language and version at construction, adjusts the
 * mode when it is sent, and lays the fields out as named values.
 */
#include "game/analytics/PlayerStat.h"

#include "core/utils/NumberText.h"
#include "engine/Application.h"
#include "game/shooting/GoalDetermine.h"

namespace Assets::Scripts {

PlayerStat::PlayerStat() : StandardModule::PlayerStat(true) {
  // The count is copied now, so goals scored after construction do not change this record. Without
  // a live GoalDetermine the level is 0.
  currentLevel = GoalDetermine::Instance ? GoalDetermine::Instance->goals : 0;
  language = engine::SystemLanguageName(engine::Application::systemLanguage());
  app_version = engine::Application::version();
}

void PlayerStat::SendEvent(const std::string& eventName, bool adEvent) {
  // Set before the base call so that the record being sent already carries the mode. Other event
  // names leave game_mode as it was.
  if (eventName == "Ad View") game_mode = "singleplayer";
  StandardModule::PlayerStat::SendEvent(eventName, adEvent);
}

platform::NamedValues PlayerStat::getDictionary() const {
  platform::NamedValues d{{"currentLevel", int64_t{currentLevel}},
                          {"grantBalance", int64_t{grantBalance}},
                          {"price", standardmodules::Utils::AsShortestDouble(price)}};
  PutWhenSet(d, {{"type", type},
                 {"end_state", end_state},
                 {"counter", counter},
                 {"ad_msg", game_mode},
                 {"ad_type", ad_type},
                 {"ad_error", ad_error},
                 {"ad_unit_id", ad_unit_id},
                 {"ad_action", ad_action},
                 {"ad_ready", ad_ready},
                 {"language", language}});
  // Pushed directly rather than through PutWhenSet, so a score of 0 is included too.
  d.push_back({"score", int64_t{score}});
  PutWhenSet(d, {{"app_version", app_version}, {"levels_version", levels_version}});
  return d;
}

}  // namespace Assets::Scripts

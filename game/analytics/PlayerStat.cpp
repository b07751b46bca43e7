#include "game/analytics/PlayerStat.h"

#include "engine/Application.h"
#include "game/shooting/GoalDetermine.h"

namespace Assets::Scripts {

PlayerStat::PlayerStat() : StandardModule::PlayerStat(true) {
  currentLevel = GoalDetermine::Instance ? GoalDetermine::Instance->goals : 0;
  language = engine::SystemLanguageName(engine::Application::systemLanguage());
  app_version = engine::Application::version();
}

nlohmann::ordered_json PlayerStat::getDictionary() const {
  auto d = StandardModule::PlayerStat::getDictionary();
  nlohmann::ordered_json out;
  for (auto& [k, v] : d.items()) out[k == "game_mode" ? "ad_msg" : k] = v;
  return out;
}

}  // namespace Assets::Scripts

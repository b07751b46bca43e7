#include "data/analytics/PlayerStat.h"

#include "engine/Application.h"
#include "engine/Log.h"

namespace StandardModule {
namespace {
std::vector<PlayerStat::Sent>& Sink() {
  static std::vector<PlayerStat::Sent> sent;
  return sent;
}
}  // namespace

PlayerStat::PlayerStat(bool useDefaultValues) {
  if (!useDefaultValues) return;
  language = engine::SystemLanguageName(engine::Application::systemLanguage());
  app_version = engine::Application::version();
}

void PlayerStat::SendEvent(const std::string& eventName) {
  SanityCheckValues();
  SendEvent(eventName, false);
}

void PlayerStat::SendAdEvent(const std::string& eventName) {
  SanityCheckValues();
  SendEvent(eventName, true);
}

void PlayerStat::SanityCheckValues() {
  if (!rconfig3.empty()) return;
  engine::Debug::LogError("You've overridden PlayerStat without setting rconfig3!");
  engine::Debug::LogError("Setting rconfig3 to !");
  rconfig3 = "";
}

nlohmann::ordered_json PlayerStat::getDictionary() const {
  return nlohmann::ordered_json{{"counter", counter},
                                {"type", type},
                                {"type_2", type_2},
                                {"game_mode", game_mode},
                                {"game_mode_2", game_mode_2},
                                {"end_state", end_state},
                                {"boss_info", boss_info},
                                {"currentLevel", currentLevel},
                                {"price", price},
                                {"moves", moves},
                                {"score", score},
                                {"currentBalance", currentBalance},
                                {"grantBalance", grantBalance},
                                {"ad_type", ad_type},
                                {"ad_error", ad_error},
                                {"ad_unit_id", ad_unit_id},
                                {"ad_action", ad_action},
                                {"ad_ready", ad_ready},
                                {"language", language},
                                {"app_version", app_version},
                                {"levels_version", levels_version},
                                {"kingdom", kingdom},
                                {"rconfig3", rconfig3}};
}

std::string PlayerStat::Payload() const { return PlayerStat::getDictionary().dump(); }

void PlayerStat::SendEvent(const std::string& eventName, bool) {
  engine::Debug::Log("Sending In Game Event: " + eventName);
  std::string payload = Payload();
  engine::Debug::Log("Event Payload: " + payload);
  ad_unit_id += std::string("_") + NoIDTag;
  Sink().push_back({eventName, payload});
}

const std::vector<PlayerStat::Sent>& PlayerStat::SentEvents() { return Sink(); }
void PlayerStat::ClearSentEvents() { Sink().clear(); }

}  // namespace StandardModule

#include "data/networking/VxNetworkUtils.h"

#include <nlohmann/json.hpp>

#include "core/VxGameManager.h"
#include "engine/Application.h"
#include "engine/Log.h"

namespace StandardModules::Networking {
namespace {

std::string& Base() {
  static std::string base;
  return base;
}

// A post needs the address and the manager's object to run on.
bool CanPost(const std::string& what) {
  if (Base().empty()) {
    engine::Debug::Log("No cloud-function address is set: " + what + " is not posted");
    return false;
  }
  if (!StandardModule::VxGameManager::Existing()) {
    engine::Debug::LogWarning("No application manager: " + what + " is not posted");
    return false;
  }
  return true;
}

}  // namespace

void VxNetworkUtils::SetBaseUrl(std::string url) { Base() = std::move(url); }
const std::string& VxNetworkUtils::BaseUrl() { return Base(); }

std::string VxNetworkUtils::Body(const char* key, const std::string& value) {
  nlohmann::ordered_json data{{"game", engine::Application::productName()},
                              {"os", "Android"},
                              {key, value},
                              {"version", engine::Application::version()},
                              {"language", engine::SystemLanguageName(engine::Application::systemLanguage())}};
  return nlohmann::ordered_json{{"data", std::move(data)}}.dump(-1, ' ', false,
                                                                 nlohmann::json::error_handler_t::replace);
}

void VxNetworkUtils::YeetMessageToAlertsChannel(const std::string& msg) {
  if (!CanPost("the alert")) return;
  engine::Debug::LogWarning("Alert posts wait for the HTTP client: " + msg);
}

void VxNetworkUtils::YeetEventToMonitoringDb(const std::string& eventName) {
  if (!CanPost("the monitoring event " + eventName)) return;
  engine::Debug::LogWarning("Monitoring posts wait for the HTTP client: " + eventName);
}

}  // namespace StandardModules::Networking

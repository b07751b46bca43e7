#pragma once
#include <functional>
#include <string>

#include "engine/Coroutine.h"

namespace StandardModules::Networking {

// Small JSON posts to the maker's cloud-function service (the settings'
// "cloudFunctionsUrl"): alerts, something that went wrong in the field, to
// "/api/alert", and monitoring events, a sampled analytics event, to
// "/api/trackEvent". Each post runs as a resumable step on the application
// manager, its request on a worker, so the caller never waits; a step that
// dies with the manager's object cancels its request. With no address set,
// or no manager, nothing is posted.
class VxNetworkUtils {
 public:
  static void YeetMessageToAlertsChannel(const std::string& msg);
  static void YeetEventToMonitoringDb(const std::string& eventName);
  static void SendPost(const std::string& url, const std::string& jsonPayload, std::function<void(bool)> callback);

  static engine::Coroutine YeetMessageToAlertsChannelCo(std::string msg);
  static engine::Coroutine YeetEventToMonitoringDbCo(std::string eventName);
  // `callback` (may be empty) hears once whether the server took the post:
  // false for no answer and for an HTTP error status.
  static engine::Coroutine SendPostCo(std::string url, std::string jsonPayload, std::function<void(bool)> callback);

  // {"data":{"game":..,"os":"Android",<key>:<value>,"version":..,"language":..}}
  static std::string Body(const char* key, const std::string& value);
};

}  // namespace StandardModules::Networking

#pragma once
#include <functional>
#include <string>

namespace StandardModules::Networking {

// Small JSON posts to the maker's cloud-function service: alerts (something
// went wrong in the field) and monitoring events (a sampled analytics event).
// Each post runs as a resumable step on the application manager, so the
// caller never waits. With no address set, nothing is posted.
class VxNetworkUtils {
 public:
  static void SetBaseUrl(std::string url);
  static const std::string& BaseUrl();

  static void YeetMessageToAlertsChannel(const std::string& msg);
  static void YeetEventToMonitoringDb(const std::string& eventName);

  // {"data":{"game":..,"os":"Android",<key>:<value>,"version":..,"language":..}}
  static std::string Body(const char* key, const std::string& value);
};

}  // namespace StandardModules::Networking

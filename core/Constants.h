#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/SettingsFile.h"

namespace StandardModule::Utils {

// The internet-time services and how long each may take, from the settings
// file's "internetTime" section (the shipped file names public servers; tests
// name their own on loopback).
struct InternetTimeSettings : platform::SettingsSection<InternetTimeSettings> {
  static constexpr const char* kSection = "internetTime";
  std::vector<std::string> nistServers;  // daytime servers (TCP)
  std::vector<std::string> ntpServers;   // NTP servers (UDP), tried in order
  std::string httpUrl;                   // a page whose response carries a "Date" header
  int daytimePort = 13;
  int daytimeConnectTimeoutMs = 1000;
  int daytimeReadTimeoutMs = 3000;  // a server that sends and never closes fails after this
  int ntpPort = 123;
  int ntpConnectTimeoutMs = 800;
  int ntpSocketTimeoutMs = 3000;  // send and receive
  int httpTimeoutMs = 3000;
  std::string httpUserAgent;  // empty: the HTTP client's own

  static InternetTimeSettings Read(const nlohmann::json& section);
};

// The time-service addresses, read when first asked for.
class Constants {
 public:
  static std::vector<std::string> NistTimeServers() { return InternetTimeSettings::Current().nistServers; }
  static std::vector<std::string> GoogleTimeServers() { return InternetTimeSettings::Current().ntpServers; }
  static std::string HttpTimeFallback() { return InternetTimeSettings::Current().httpUrl; }
};

}  // namespace StandardModule::Utils

#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/SettingsFile.h"

namespace StandardModule {

// Section "telemetry" of the settings file: the maker's cloud-function
// service that alerts and monitoring events are posted to (empty: nothing is
// posted), and the files under the data folder that the stand-in services
// copy their calls to (empty: none).
struct TelemetrySettings : platform::SettingsSection<TelemetrySettings> {
  static constexpr const char* kSection = "telemetry";
  std::string cloudFunctionsUrl;
  std::string analyticsCallsFile, engineAnalyticsCallsFile, attributionCallsFile, crashReporterCallsFile;

  static TelemetrySettings Read(const nlohmann::json& section);
};

}  // namespace StandardModule

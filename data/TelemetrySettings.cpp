/*
 * Builds the record by handing each field, still empty, to the shared settings reader under a JSON
 * key spelled like the field; changing a key here orphans that entry in existing files.
 */
#include "data/TelemetrySettings.h"

namespace StandardModule {

TelemetrySettings TelemetrySettings::Read(const nlohmann::json& section) {
  TelemetrySettings s;
  platform::ReadSetting(section, "cloudFunctionsUrl", s.cloudFunctionsUrl);
  platform::ReadSetting(section, "analyticsCallsFile", s.analyticsCallsFile);
  platform::ReadSetting(section, "engineAnalyticsCallsFile", s.engineAnalyticsCallsFile);
  platform::ReadSetting(section, "attributionCallsFile", s.attributionCallsFile);
  platform::ReadSetting(section, "crashReporterCallsFile", s.crashReporterCallsFile);
  return s;
}

}  // namespace StandardModule

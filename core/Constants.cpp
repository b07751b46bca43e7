/*
 * Builds the time-service settings by passing each field, with its key, to ReadSetting in turn.
 */
#include "core/Constants.h"

namespace StandardModule::Utils {

InternetTimeSettings InternetTimeSettings::Read(const nlohmann::json& section) {
  using platform::ReadSetting;
  // Starts from the defaults in the struct, such as daytime port 13 and NTP port 123, before any
  // key of the section is looked at.
  InternetTimeSettings s;
  ReadSetting(section, "nistServers", s.nistServers);
  ReadSetting(section, "ntpServers", s.ntpServers);
  ReadSetting(section, "httpUrl", s.httpUrl);
  ReadSetting(section, "daytimePort", s.daytimePort);
  ReadSetting(section, "daytimeConnectTimeoutMs", s.daytimeConnectTimeoutMs);
  ReadSetting(section, "daytimeReadTimeoutMs", s.daytimeReadTimeoutMs);
  ReadSetting(section, "ntpPort", s.ntpPort);
  ReadSetting(section, "ntpConnectTimeoutMs", s.ntpConnectTimeoutMs);
  ReadSetting(section, "ntpSocketTimeoutMs", s.ntpSocketTimeoutMs);
  ReadSetting(section, "httpTimeoutMs", s.httpTimeoutMs);
  ReadSetting(section, "httpUserAgent", s.httpUserAgent);
  return s;
}

}  // namespace StandardModule::Utils

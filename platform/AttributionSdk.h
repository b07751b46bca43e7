#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/CallLog.h"

namespace platform {

// Stand-in for the install-attribution SDK: its configuration and start,
// events (a name with a JSON payload text, or a standard event with a price),
// the device id and the install attribution (both answered on a later
// frame), and identity links. Every call is kept in order (`Calls()`).
class AttributionSdk {
 public:
  enum class LogLevel { None, Error, Warn, Info, Debug, Trace };
  struct Config {
    std::string editorAppGuid, iosAppGuid, androidAppGuid;
    LogLevel logLevel = LogLevel::Info;
    bool consentSupport = false;
    double consentWaitSeconds = 0;
    bool automaticConsentRequest = false;
  };
  enum class StandardEventType { Purchase, LevelComplete, Registration };
  struct StandardEvent {
    StandardEventType type = StandardEventType::Purchase;
    std::string name;
    double price = 0;
    std::string currency;
  };
  struct Attribution {
    bool retrieved = false;
    std::string raw;  // the attribution as JSON text; empty when none
  };
  struct Event {
    std::string name;
    std::string payload;
  };

  // How the SDK answers. Answers come on a later frame, after the latency;
  // "never" leaves the callback uncalled; a failing call throws.
  struct Script {
    std::optional<std::string> deviceId;  // default: "KA" + the device's unique identifier
    double deviceIdLatencySeconds = 0;
    bool deviceIdNever = false;
    bool failDeviceIdRequest = false;
    std::string attribution = "{}";
    double attributionLatencySeconds = 0;
    bool attributionNever = false;
    bool attributionRetrievedAtStart = false;
    bool failSendEvent = false;
  };
  static Script& script();

  static void Configure(const Config& config);
  static void Start();
  static bool IsStarted();
  static void SetSleep(bool asleep);
  static void SendEvent(const std::string& name, const std::string& payload);
  static void SendEvent(const StandardEvent& event);
  static void GetDeviceId(std::function<void(const std::string& deviceId)> done);
  static Attribution GetInstallAttribution();
  static void RetrieveInstallAttribution(std::function<void(const Attribution&)> done);
  static void RegisterIdentityLink(const std::string& name, const std::string& value);

  // The named events sent (not the standard ones), oldest first.
  static std::vector<Event> Events();
  static CallLog& Calls();
  static void Reset();
};

}  // namespace platform

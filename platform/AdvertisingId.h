#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Stand-in for the platform's asynchronous advertising-id request: the
// answer (id, tracking-enabled flag, error text) comes on a later frame,
// after the scripted delay, or never.
class AdvertisingId {
 public:
  struct Script {
    // A desktop has no advertising id: the zero id, tracking limited.
    std::string id = "00000000-0000-0000-0000-000000000000";
    bool trackingEnabled = false;
    std::string error;
    std::optional<double> latencySeconds = 0;  // none: never answered
  };
  static Script& script();

  using Callback = std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;
  // False when the platform cannot answer at all (never here).
  static bool RequestAdvertisingIdentifierAsync(Callback callback);
  static int RequestCount();
  static void Reset();
};

}  // namespace platform

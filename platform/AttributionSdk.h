#pragma once
#include <functional>
#include <string>

namespace platform {

// Stand-in for the install-attribution SDK's device id, which arrives on a
// later frame.
class AttributionSdk {
 public:
  static void GetDeviceId(std::function<void(const std::string& deviceId)> done);
};

}  // namespace platform

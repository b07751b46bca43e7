#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace platform {

// What the phone's Java side would answer through the device bridge. This
// desktop answers the settings' "device" section (built-in values where it
// is silent); tests override them, or make the bridge fail.
struct DeviceAnswers {
  static constexpr const char* kSection = "device";
  int sdkInt = 33;                 // android.os.Build$VERSION.SDK_INT
  int accelerometerRotation = 0;   // the system setting "accelerometer_rotation"
  int fontWeightAdjustment = 0;    // Configuration.fontWeightAdjustment
  float fontScale = 1.0f;          // Configuration.fontScale
  bool reachable = true;           // false: every call fails
  static DeviceAnswers Read(const nlohmann::json& section);
};

class BridgeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The calls the system makes into the phone's Java classes. A class or
// field the bridge does not know fails as a missing one would.
class DeviceBridge {
 public:
  static int GetStaticInt(const std::string& className, const std::string& field);
  // android.provider.Settings$System.getInt(contentResolver, name)
  static int GetSystemSettingInt(const std::string& name);
  // A field of the current activity's resources' configuration.
  static float GetConfigurationFloat(const std::string& field);
  static int GetConfigurationInt(const std::string& field);
};

}  // namespace platform

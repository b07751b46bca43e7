#pragma once
#include <memory>
#include <string>

#include "core/DeviceExclusionInfo.h"

namespace StandardModules::DeviceInfo {

enum class DeviceType { Phone = 0, Tablet = 1, Other = 2 };

// Device facts for the ad start: which devices are left without ads, and
// the tablet test.
class DeviceInfo {
 public:
  // The running device against the settings, with one warning line.
  static bool IsCurrentDeviceExcluded(const std::shared_ptr<StandardModule::DeviceExclusionInfo>& settings);
  static bool IsExcluded(const StandardModule::DeviceExclusionInfo* settings, const std::string& deviceName,
                         int deviceMemory, int sdkVersion);
  // Lower case, without blanks and "-".
  static std::string NormalizeName(const std::string& name);
  // The phone's SDK level through the device bridge; a bridge failure raises.
  static int GetSDKVersion();
  static DeviceType GetDeviceType();
  static bool IsTablet(int screenWidth, int screenHeight, float screenDpi);
};

}  // namespace StandardModules::DeviceInfo

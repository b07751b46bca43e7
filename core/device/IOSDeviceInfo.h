#pragma once
#include <string>

#include "core/device/DeviceInfo.h"

namespace StandardModules::DeviceInfo {

// An Apple model text ("iPhone12,8") taken apart: name, model and sub-model.
struct IOSDeviceInfo {
  static constexpr const char* IPHONE_SE_GEN_1 = "iPhone8,4";
  static constexpr const char* IPHONE_SE_GEN_2 = "iPhone12,8";
  static constexpr const char* IPHONE_SE_GEN_3 = "iPhone14,6";

  std::string modelName;
  int model = 0;
  int subModel = 0;
  DeviceType type = DeviceType::Other;

  // A text that is no Apple model gives "NONE", -1, -1, Other.
  static IOSDeviceInfo ParseInfo(const std::string& info);
  static IOSDeviceInfo GetDeviceInfo();
  // Not on this platform.
  static bool IsIphoneXAndAbove() { return false; }
  static bool IsIphone6AndBelow() { return false; }
  static bool IsIphone7AndAbove() { return false; }
  static bool IsIphoneSEVersion() { return false; }
  static bool IsIpad() { return false; }
  std::string ToString() const;
};

}  // namespace StandardModules::DeviceInfo

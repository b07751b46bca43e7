#pragma once

// The older tablet test, kept beside DeviceInfo; nothing calls it.
class DeviceTypeChecker {
 public:
  enum class ENUM_Device_Type { Tablet = 0, Phone = 1 };
  static inline bool isTablet = false;
  static float DeviceDiagonalSizeInInches();
  static ENUM_Device_Type GetDeviceType();
};

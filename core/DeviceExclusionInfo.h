#pragma once
#include <string>
#include <vector>

namespace StandardModule {

// Devices on which ads are switched off.
struct DeviceExclusionInfo {
  int memoryThreshold = -1;    // MB; 0 or less: rule off
  int minimumSdkVersion = -1;  // 0 or less: rule off
  std::vector<std::string> exclusionList;
};

}  // namespace StandardModule

#include "engagement/ads/AdDeviceFacts.h"

namespace StandardModule::AdDeviceFacts {

bool IsCurrentDeviceExcluded(const std::shared_ptr<DeviceExclusionInfo>&) { return false; }

void ShowStatusBar() {}

}  // namespace StandardModule::AdDeviceFacts

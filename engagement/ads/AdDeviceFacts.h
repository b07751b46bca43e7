#pragma once
#include <memory>

#include "core/DeviceExclusionInfo.h"

namespace StandardModule::AdDeviceFacts {

// The device facts the ad manager asks for.
bool IsCurrentDeviceExcluded(const std::shared_ptr<DeviceExclusionInfo>& settings);
// After a full-screen ad: the phone's status bar comes back.
void ShowStatusBar();
// The screen's density in dots per inch.
float ScreenDpi();

}  // namespace StandardModule::AdDeviceFacts

/*
 * Passes the ad code's device questions, and its request to bring the status bar back, on to the
 * device and engine classes, keeping no state.
 */
#include "engagement/ads/AdDeviceFacts.h"

#include "core/device/DeviceInfo.h"
#include "core/device/StatusBarManager.h"
#include "engine/Application.h"

namespace StandardModule::AdDeviceFacts {

bool IsCurrentDeviceExcluded(const std::shared_ptr<DeviceExclusionInfo>& settings) {
  return StandardModules::DeviceInfo::DeviceInfo::IsCurrentDeviceExcluded(settings);
}

void ShowStatusBar() { StandardModules::Scripts::StatusBarManager::Show(true); }

float ScreenDpi() { return engine::Screen::dpi(); }

}  // namespace StandardModule::AdDeviceFacts

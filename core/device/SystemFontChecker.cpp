/*
 * Reads the phone's font settings through the device bridge and sorts the font scale into four
 * sizes; a separate check looks for the maker's name in the device model.
 */
#include "core/device/SystemFontChecker.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/DeviceBridge.h"

bool SystemFontChecker::IsAndroidFontBold() {
  try {
    return platform::DeviceBridge::GetConfigurationInt("fontWeightAdjustment") > 500;
  } catch (const platform::BridgeError& e) {
    // A bridge failure is logged and counts as not bold, while GetAndroidFontScale has no such
    // catch.
    engine::Debug::Log(std::string("IsAndroidFontBold e : ") + e.what());
    return false;
  }
}

float SystemFontChecker::GetAndroidFontScale() { return platform::DeviceBridge::GetConfigurationFloat("fontScale"); }

SystemFontSize SystemFontChecker::GetSystemFontSize() { return SizeOfScale(GetAndroidFontScale()); }

// Medium takes what the other tests leave: 0.9 and 1.15 are both still Medium, and 1.3 is still
// Large.
SystemFontSize SystemFontChecker::SizeOfScale(float scale) {
  if (scale < 0.9f) return SystemFontSize::Small;
  if (scale > 1.15f && scale <= 1.3f) return SystemFontSize::Large;
  if (scale > 1.3f) return SystemFontSize::ExtraLarge;
  return SystemFontSize::Medium;
}

bool AndroidDeviceInfo::IsSamsung() {
  const std::string& model = engine::SystemInfo::deviceModel();
  // The search runs on a lower-case copy, so "SAMSUNG" is found too, while the log line shows the
  // model as reported.
  std::string lower = model;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const bool samsung = lower.find("samsung") != std::string::npos;
  engine::Debug::Log((samsung ? "Detected Samsung Device: " : "Detected Device: ") + model);
  return samsung;
}

#include "engagement/ads/AdDeviceFacts.h"

#include <algorithm>
#include <cctype>

#include "engine/Application.h"

namespace StandardModule::AdDeviceFacts {
namespace {

std::string Normalized(std::string name) {
  std::erase_if(name, [](char c) { return c == ' ' || c == '-'; });
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

}  // namespace

bool IsCurrentDeviceExcluded(const std::shared_ptr<DeviceExclusionInfo>& settings) {
  if (!settings) return false;
  const std::string model = Normalized(engine::SystemInfo::deviceModel());
  for (const std::string& entry : settings->exclusionList)
    if (Normalized(entry) == model) return true;
  const int memory = engine::SystemInfo::systemMemorySize();
  return settings->memoryThreshold > 0 && memory > 0 && memory < settings->memoryThreshold;
}

void ShowStatusBar() {}

float ScreenDpi() { return engine::Screen::dpi(); }

}  // namespace StandardModule::AdDeviceFacts

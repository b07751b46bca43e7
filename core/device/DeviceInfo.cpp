/*
 * Answers two separate questions about the running device. For exclusion, the model, memory and
 * SDK level are gathered first and passed to IsExcluded, which works on its arguments alone. For
 * the tablet test, the screen's size and density go to IsTablet in the same way. Nothing is
 * cached, so each call reads the values again.
 */
#include "core/device/DeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/DeviceBridge.h"

namespace StandardModules::DeviceInfo {

bool DeviceInfo::IsCurrentDeviceExcluded(const std::shared_ptr<StandardModule::DeviceExclusionInfo>& settings) {
  const std::string& model = engine::SystemInfo::deviceModel();
  const int memory = engine::SystemInfo::systemMemorySize();
  const int sdk = GetSDKVersion();
  const bool excluded = IsExcluded(settings.get(), model, memory, sdk);
  engine::Debug::LogWarning("Is our device [model:" + model + ", ram:" + std::to_string(memory) +
                            ", sdk:" + std::to_string(sdk) + "] excluded? " + (excluded ? "True" : "False"));
  return excluded;
}

bool DeviceInfo::IsExcluded(const StandardModule::DeviceExclusionInfo* settings, const std::string& deviceName,
                            int deviceMemory, int sdkVersion) {
  if (!settings) return false;
  // A model of "n/a" skips only the name list; the memory and SDK limits below still apply.
  if (deviceName != "n/a") {
    // Both sides are normalized, so an entry "SM-G960F" also matches the model "sm g960f"; the
    // whole name must match, not a part of it.
    const std::string name = NormalizeName(deviceName);
    for (const std::string& entry : settings->exclusionList)
      if (NormalizeName(entry) == name) return true;
  }
  // A limit of zero or less switches its test off, and a reading of zero or less counts as unknown
  // and excludes nobody. A device exactly at the limit is kept.
  if (settings->memoryThreshold > 0 && deviceMemory > 0 && deviceMemory < settings->memoryThreshold) return true;
  if (settings->minimumSdkVersion > 0 && sdkVersion > 0 && sdkVersion < settings->minimumSdkVersion) return true;
  return false;
}

std::string DeviceInfo::NormalizeName(const std::string& name) {
  std::string out;
  // Read as unsigned char because tolower is undefined for negative values other than EOF.
  for (unsigned char c : name)
    if (c != ' ' && c != '-') out.push_back(static_cast<char>(std::tolower(c)));
  return out;
}

int DeviceInfo::GetSDKVersion() { return platform::DeviceBridge::GetStaticInt("android.os.Build$VERSION", "SDK_INT"); }

DeviceType DeviceInfo::GetDeviceType() {
  return IsTablet(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi()) ? DeviceType::Tablet
                                                                                           : DeviceType::Phone;
}

bool DeviceInfo::IsTablet(int screenWidth, int screenHeight, float screenDpi) {
  const float w = static_cast<float>(screenWidth) / screenDpi;
  const float h = static_cast<float>(screenHeight) / screenDpi;
  const float diagonal = std::sqrt(w * w + h * h);
  const float longer = static_cast<float>(std::max(screenWidth, screenHeight));
  const float shorter = static_cast<float>(std::min(screenWidth, screenHeight));
  // Both tests are needed. 1080x2400 at 400 dpi measures about 6.58 inches, but its ratio of 2.22
  // makes it a phone; 1536x2048 at 264 dpi has about 9.7 inches and a ratio of 1.33, a tablet.
  return diagonal > 6.5f && longer / shorter < 2.0f;
}

}  // namespace StandardModules::DeviceInfo

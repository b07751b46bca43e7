/*
 * Answers questions about the device from the settings' "device" section. Each getter takes its
 * own copy of the answers through one helper, which throws when the bridge is unreachable, and
 * then matches the requested name against the ones it knows. An unknown name ends in BridgeError,
 * but an unreachable bridge is reported first.
 */
#include "platform/DeviceBridge.h"

#include "platform/SettingsFile.h"

namespace platform {
namespace {

DeviceAnswers Reachable() {
  DeviceAnswers answers = SettingsSection<DeviceAnswers>::Current();
  if (!answers.reachable) throw BridgeError("java.lang.NullPointerException: the device bridge is not reachable");
  return answers;
}

// Marked noreturn so that the int and float getters can end with this call and need no return
// value.
[[noreturn]] void NoSuchField(const std::string& owner, const std::string& field) {
  throw BridgeError("java.lang.NoSuchFieldError: no field " + field + " in " + owner);
}

}  // namespace

// `reachable` is not read from the section, so settings alone leave the bridge reachable.
DeviceAnswers DeviceAnswers::Read(const nlohmann::json& section) {
  DeviceAnswers a;
  ReadSetting(section, "sdkInt", a.sdkInt);
  ReadSetting(section, "accelerometerRotation", a.accelerometerRotation);
  ReadSetting(section, "fontWeightAdjustment", a.fontWeightAdjustment);
  ReadSetting(section, "fontScale", a.fontScale);
  return a;
}

int DeviceBridge::GetStaticInt(const std::string& className, const std::string& field) {
  DeviceAnswers a = Reachable();
  if (className == "android.os.Build$VERSION" && field == "SDK_INT") return a.sdkInt;
  NoSuchField(className, field);
}

int DeviceBridge::GetSystemSettingInt(const std::string& name) {
  DeviceAnswers a = Reachable();
  if (name == "accelerometer_rotation") return a.accelerometerRotation;
  throw BridgeError("android.provider.Settings$SettingNotFoundException: " + name);
}

float DeviceBridge::GetConfigurationFloat(const std::string& field) {
  DeviceAnswers a = Reachable();
  if (field == "fontScale") return a.fontScale;
  NoSuchField("android.content.res.Configuration", field);
}

int DeviceBridge::GetConfigurationInt(const std::string& field) {
  DeviceAnswers a = Reachable();
  if (field == "fontWeightAdjustment") return a.fontWeightAdjustment;
  NoSuchField("android.content.res.Configuration", field);
}

}  // namespace platform

/*
 * Splits an Apple model text into name and numbers in one pass over its characters and derives the
 * device type from the name. GetDeviceInfo feeds it the running device's model.
 */
#include "core/device/IOSDeviceInfo.h"

#include <charconv>

#include "engine/Application.h"
#include "engine/Log.h"

namespace StandardModules::DeviceInfo {
namespace {

const char* TypeName(DeviceType type) {
  switch (type) {
    case DeviceType::Phone: return "Phone";
    case DeviceType::Tablet: return "Tablet";
    case DeviceType::Other: break;
  }
  return "Other";
}

int Digits(const std::string& digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);  // 0 when empty or too long
  return value;
}

}  // namespace

IOSDeviceInfo IOSDeviceInfo::ParseInfo(const std::string& info) {
  IOSDeviceInfo parsed;
  // Only a lower-case "i" at the start is asked for; any other text is refused here and writes no
  // log line.
  if (info.empty() || info[0] != 'i') {
    parsed.modelName = "NONE";
    parsed.model = parsed.subModel = -1;
    parsed.type = DeviceType::Other;
    return parsed;
  }
  std::string name, model, subModel;
  // Sends digits to the model before the first comma and to the sub-model after it: "iPhone12,8"
  // gives "iPhone", 12 and 8. The first character that is no letter, digit or comma ends the scan.
  bool afterComma = false;
  for (char c : info) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
      name.push_back(c);
    else if (c >= '0' && c <= '9')
      (afterComma ? subModel : model).push_back(c);
    else if (c == ',')
      afterComma = true;
    else
      break;
  }
  parsed.modelName = name;
  parsed.model = Digits(model);
  parsed.subModel = Digits(subModel);
  // Only the exact name "iPad" is a tablet; every other accepted name, "iPod" included, counts as
  // a phone.
  parsed.type = name == "iPad" ? DeviceType::Tablet : DeviceType::Phone;
  engine::Debug::Log("Detected iOS Model: " + parsed.ToString());
  return parsed;
}

IOSDeviceInfo IOSDeviceInfo::GetDeviceInfo() { return ParseInfo(engine::SystemInfo::deviceModel()); }

std::string IOSDeviceInfo::ToString() const {
  return "[" + modelName + " m:" + std::to_string(model) + " sm:" + std::to_string(subModel) + " t:" + TypeName(type) +
         "]";
}

}  // namespace StandardModules::DeviceInfo

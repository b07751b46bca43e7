#pragma once
#include "engine/Component.h"

enum class SystemFontSize { Small = 0, Medium = 1, Large = 2, ExtraLarge = 3 };

// The system's font settings (bold text, text size), asked through the
// device bridge.
class SystemFontChecker : public engine::Behaviour {
 public:
  static bool IsSystemFontBold() { return IsAndroidFontBold(); }
  static SystemFontSize GetSystemFontSize();
  // False, with a log line, when the bridge fails.
  static bool IsAndroidFontBold();
  static float GetAndroidFontScale();
  static SystemFontSize SizeOfScale(float scale);
  static bool IsIosFontBold() { return false; }
  static int GetIosFontSize() { return 17; }
};

// The phone's maker, from its model text.
class AndroidDeviceInfo : public engine::Behaviour {
 public:
  static bool IsSamsung();
};

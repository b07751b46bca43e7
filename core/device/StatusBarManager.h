#pragma once

namespace StandardModules::Scripts {

// The phone's status bar; nothing to show or hide on this platform.
class StatusBarManager {
 public:
  static void Show(bool /*isShow*/) {}
  static void BarStyle(int /*style*/) {}
  static void BarAnim(int /*anim*/) {}
};

}  // namespace StandardModules::Scripts

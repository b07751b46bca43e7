#pragma once
#include <string>

namespace platform::notifications {

// Shows notifications through the desktop's notification service
// (libnotify over the session bus), on a thread of its own, since each call
// is a bus round trip. Off until the start-up enables it, so tests and
// headless runs only record; with no session bus or no service it stays
// quiet too (one warning).
class DesktopNotifier {
 public:
  static void Enable(bool on);
  static bool Enabled();
  static void Show(int id, const std::string& title, const std::string& body);
  static void Close(int id);
  static void CloseAll();
  // Tests: wait until the calls so far have reached the service.
  static void WaitIdle();
  // What the service was asked: shows and closes so far, by any id.
  static int ShownCount();
  static int ClosedCount();
};

}  // namespace platform::notifications

/*
 * Show and close requests become libnotify calls made from tasks posted to one ServiceThread. The
 * public methods check the enabled flag, copy their arguments into a task and return without
 * waiting for the result. The tasks share the map of open notifications, while the flag and the
 * two counters are atomic because callers read them from outside.
 */
#include "platform/notifications/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/Log.h"
#include "platform/ServiceThread.h"

namespace platform::notifications {
namespace {

struct State {
  std::atomic<bool> enabled{false};
  std::atomic<int> shown{0}, closed{0};
  // Touched on the notifier's thread only.
  bool initialised = false, usable = false;
  std::map<int, NotifyNotification*> open;
  // Declared last so that it is destroyed first, before the map and counters that its tasks refer
  // to.
  ServiceThread thread{"DesktopNotifier"};
};

State& Current() {
  static State state;
  return state;
}

bool SessionBusPresent() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

// On the notifier's thread.
bool Usable(State& s) {
  // The first outcome is kept, a failure included, so the warning comes at most once.
  if (s.initialised) return s.usable;
  s.initialised = true;
  if (!SessionBusPresent()) return false;
  s.usable = notify_init("Doredazi");
  if (!s.usable) engine::Debug::LogWarning("The desktop notification service cannot be reached; notifications are only kept");
  return s.usable;
}

// Gives up the map's reference and counts the close even when the service reports an error. An
// unknown id changes nothing.
void CloseOn(State& s, int id) {
  auto it = s.open.find(id);
  if (it == s.open.end()) return;
  GError* error = nullptr;
  notify_notification_close(it->second, &error);
  if (error) g_error_free(error);
  g_object_unref(it->second);
  s.open.erase(it);
  ++s.closed;
}

}  // namespace

void DesktopNotifier::Enable(bool on) { Current().enabled = on; }
bool DesktopNotifier::Enabled() { return Current().enabled; }

void DesktopNotifier::Show(int id, const std::string& title, const std::string& body) {
  State& s = Current();
  if (!s.enabled) return;
  s.thread.Post([&s, id, title, body] {
    if (!Usable(s)) return;
    // An open notification of the same id goes first; otherwise the assignment to the map below
    // would overwrite its pointer and leak the reference.
    CloseOn(s, id);
    NotifyNotification* n = notify_notification_new(title.c_str(), body.c_str(), "dialog-information");
    GError* error = nullptr;
    if (!notify_notification_show(n, &error)) {
      engine::Debug::LogWarning(std::string("A notification could not be shown on the desktop: ") +
                                (error ? error->message : "no reason given"));
      if (error) g_error_free(error);
      g_object_unref(n);
      return;
    }
    s.open[id] = n;
    ++s.shown;
  });
}

void DesktopNotifier::Close(int id) {
  State& s = Current();
  if (!s.enabled) return;
  s.thread.Post([&s, id] { CloseOn(s, id); });
}

void DesktopNotifier::CloseAll() {
  State& s = Current();
  if (!s.enabled) return;
  // CloseOn erases the entry it closes, so taking the first one each time ends with an empty map.
  s.thread.Post([&s] {
    while (!s.open.empty()) CloseOn(s, s.open.begin()->first);
  });
}

void DesktopNotifier::WaitIdle() { Current().thread.WaitIdle(); }
int DesktopNotifier::ShownCount() { return Current().shown; }
int DesktopNotifier::ClosedCount() { return Current().closed; }

}  // namespace platform::notifications

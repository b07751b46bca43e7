// The desktop notifier against a notification service of the test's own on
// a private session bus.
#include "platform/notifications/DesktopNotifier.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/notifications/NotificationCenter.h"
#include "testkit/EngineFixture.h"

namespace {

using platform::notifications::DesktopNotifier;

// GDBus checks incoming calls against this description, so the arguments of Notify must stay in
// step with the format string that Call unpacks them with.
const char* kIntrospection = R"(<node><interface name="org.freedesktop.Notifications">
  <method name="Notify"><arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
    <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
    <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/></method>
  <method name="CloseNotification"><arg type="u" direction="in"/></method>
  <method name="GetCapabilities"><arg type="as" direction="out"/></method>
  <method name="GetServerInformation"><arg type="s" direction="out"/><arg type="s" direction="out"/>
    <arg type="s" direction="out"/><arg type="s" direction="out"/></method>
  <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
</interface></node>)";

// A session bus (dbus-daemon) and a notification service on it that records
// what it was asked.
class NotificationServer {
 public:
  // Returns once the service has its name on the bus or has failed to get it, so a test can send
  // notifications right after a true result.
  bool Start() {
    int out[2];
    if (pipe(out) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      // The daemon prints its address to descriptor 1, which is now the pipe the parent reads
      // from.
      dup2(out[1], 1);
      execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1", nullptr);
      // Reached only when the daemon could not be run. _exit leaves out the exit handlers and
      // stream flushing that belong to the parent's copy of the test program.
      _exit(127);
    }
    // With the parent's write end closed, the read below ends with 0 if the child exits without
    // printing, instead of blocking.
    close(out[1]);
    char buffer[512] = {};
    ssize_t n = read(out[0], buffer, sizeof buffer - 1);
    close(out[0]);
    if (n <= 0) return false;
    address_ = std::string(buffer, static_cast<size_t>(n));
    while (!address_.empty() && address_.back() == '\n') address_.pop_back();
    // Must come before the notifier is enabled, so that it finds this private bus and not the
    // desktop's own.
    setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    thread_ = std::thread([this] { Serve(); });
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return owned_ || failed_; });
    return owned_;
  }
  ~NotificationServer() {
    if (loop_) g_main_loop_quit(loop_);
    // The thread works on the members of this object, so it has to end before they are destroyed.
    // The daemon is stopped after it, and waitpid collects the child so that no zombie stays
    // behind.
    if (thread_.joinable()) thread_.join();
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  // Returns a copy taken under the lock, because the service thread may append to the list
  // meanwhile.
  std::vector<std::string> Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  void Serve() {
    GMainContext* context = g_main_context_new();
    // Made the thread's default before the object is registered, because GDBus delivers method
    // calls in the context that is the default at registration. The calls therefore arrive in the
    // loop run below.
    g_main_context_push_thread_default(context);
    loop_ = g_main_loop_new(context, FALSE);
    GError* error = nullptr;
    // Opens a connection of its own instead of the one GLib shares within the process, so the
    // service and the notifier talk over the bus as two separate clients.
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    GDBusNodeInfo* info = bus ? g_dbus_node_info_new_for_xml(kIntrospection, nullptr) : nullptr;
    static const GDBusInterfaceVTable vtable{&NotificationServer::Call, nullptr, nullptr, {}};
    // Registered before the name is requested, so whoever finds the name also finds the object
    // behind it.
    if (info) g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", info->interfaces[0], &vtable,
                                                this, nullptr, nullptr);
    GVariant* reply = bus ? g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                        "org.freedesktop.DBus", "RequestName",
                                                        g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                                                        nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error)
                          : nullptr;
    {
      // Set under the lock that Start waits with, so the wake-up cannot be missed. A failed
      // connection also sets a flag, or Start would wait forever.
      std::lock_guard lock(mutex_);
      owned_ = reply != nullptr;
      failed_ = !owned_;
    }
    ready_.notify_all();
    if (reply) {
      g_variant_unref(reply);
      g_main_loop_run(loop_);
    }
    if (error) g_error_free(error);
    if (info) g_dbus_node_info_unref(info);
    if (bus) g_object_unref(bus);
    g_main_loop_unref(loop_);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  }

  // GDBus takes a plain function, so the server comes back through the user data given at
  // registration. This runs on the service thread, hence the locks around the shared members.
  static void Call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                   GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    auto* server = static_cast<NotificationServer*>(self);
    std::string name = method;
    if (name == "Notify") {
      const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
      guint32 replaces = 0;
      // The "&" forms lend pointers into parameters, so nothing is freed here. The null places
      // skip the actions, the hints and the timeout.
      g_variant_get(parameters, "(&su&s&s&sasa{sv}i)", &app, &replaces, &icon, &summary, &body, nullptr, nullptr,
                    nullptr);
      guint32 id;
      {
        std::lock_guard lock(server->mutex_);
        // Counted up before use, so the first notification gets id 1. The reply carries it back to
        // the sender, which needs it to close that notification.
        id = ++server->nextId_;
        server->calls_.push_back(std::string("Notify ") + summary + ": " + body);
      }
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
    } else if (name == "CloseNotification") {
      guint32 id = 0;
      g_variant_get(parameters, "(u)", &id);
      {
        std::lock_guard lock(server->mutex_);
        server->calls_.push_back("Close " + std::to_string(id));
      }
      g_dbus_method_invocation_return_value(invocation, nullptr);
    } else if (name == "GetCapabilities") {
      const gchar* caps[] = {"body", nullptr};
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else {
      // GetServerInformation is the one method of the description left for this branch.
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "test", "doredazi", "1", "1.2"));
    }
  }

  // Stays -1 when no child was started. The destructor checks for a positive value, since kill
  // with -1 would signal every process it may reach.
  pid_t pid_ = -1;
  std::string address_;
  std::thread thread_;
  GMainLoop* loop_ = nullptr;
  std::mutex mutex_;
  std::condition_variable ready_;
  // Both false means that the service thread has not decided yet.
  bool owned_ = false, failed_ = false;
  guint32 nextId_ = 0;
  std::vector<std::string> calls_;
};

class DesktopNotifierTest : public testkit::EngineTest {
 protected:
  // The notifier is switched through static calls and would stay on for the tests that follow.
  ~DesktopNotifierTest() override {
    DesktopNotifier::Enable(false);
    platform::notifications::NotificationCenter::Reload();
  }
};

TEST_F(DesktopNotifierTest, ADueNotificationIsShownAndADismissalClosesItAtOnce) {
  NotificationServer server;
  // A machine without the daemon skips the test instead of failing it.
  if (!server.Start()) GTEST_SKIP() << "no dbus-daemon to run a session bus";
  DesktopNotifier::Enable(true);
  auto& center = platform::notifications::NotificationCenter::Instance();
  center.RegisterNotificationChannel({"c", "c", "c"});
  platform::notifications::Notification n;
  n.Title = "Kelvara Games";
  n.Text = "You have +1 Lives!";
  n.FireTime = engine::DateTime::Now().AddSeconds(1);
  int id = center.SendNotification(n, "c");
  // Runs past the fire time, which lies one second ahead.
  Seconds(1.5f);
  // Lets the notifier finish its outstanding work, so that the count is settled before it is read.
  DesktopNotifier::WaitIdle();
  EXPECT_EQ(DesktopNotifier::ShownCount(), 1);
  center.CancelDisplayedNotification(id);
  DesktopNotifier::WaitIdle();
  EXPECT_EQ(DesktopNotifier::ClosedCount(), 1);
  // The 1 is the id the server gave out, not the one SendNotification returned, so this also shows
  // that the notifier maps one to the other.
  EXPECT_EQ(server.Calls(), (std::vector<std::string>{"Notify Kelvara Games: You have +1 Lives!", "Close 1"}));
}

}  // namespace

#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Task.h"

namespace platform {

// What a push message carries: the sender id, its data pairs in the order
// they were sent, and the optional notification part.
struct PushNotificationPart {
  std::string Title, Body;
};
struct PushMessage {
  std::string From;
  std::vector<std::pair<std::string, std::string>> Data;
  std::optional<PushNotificationPart> Notification;
};
struct TokenReceivedEventArgs {
  std::string Token;
};
struct MessageReceivedEventArgs {
  PushMessage Message;
};

// Stand-in for the push-messaging service, in process: its token and
// message events are raised on the service's own thread, as on a phone.
// A new token handler hears the registration token once; `Deliver` is the
// sending side (a message arrives on the service thread).
class PushMessaging {
 public:
  struct Script {
    std::string token;       // empty: one made from the device id
    std::string tokenError;  // not empty: the token request fails with it
  };
  // Main thread, before the service is used.
  static Script& script();

  using TokenHandler = std::function<void(const void* sender, const TokenReceivedEventArgs&)>;
  using MessageHandler = std::function<void(const void* sender, const MessageReceivedEventArgs&)>;
  // Any thread. A removal waits for a raise in progress, so a removed
  // handler is never running once Remove returns.
  static int AddTokenReceived(TokenHandler handler);
  static int AddMessageReceived(MessageHandler handler);
  static void RemoveHandler(int id);

  // Completes on the service thread.
  static engine::TaskPtr<std::string> GetTokenAsync();
  static void Deliver(PushMessage message);

  // The object handed to handlers as their sender.
  static const void* Sender();
  static const char* SenderName() { return "PushMessaging"; }

  // Tests: wait until everything handed to the service thread was raised;
  // drop every handler and the script.
  static void WaitIdle();
  static void Reset();
};

}  // namespace platform

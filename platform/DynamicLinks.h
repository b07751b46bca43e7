#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform {

// What the dynamic-links service hands its subscribers.
struct ReceivedDynamicLink {
  std::optional<std::string> Url;
};
struct ReceivedDynamicLinkEventArgs {
  std::optional<::platform::ReceivedDynamicLink> ReceivedDynamicLink;
};

// Stand-in for the dynamic-links service. As on a phone, a received link
// reaches the subscribers on a worker thread; a link received while no one
// is subscribed (the link the application was opened with) is held and
// handed over when the first subscriber comes. `supported` false makes
// subscribing fail, as on platforms without the service.
class DynamicLinks {
 public:
  using Handler = std::function<void(const void* sender, const ReceivedDynamicLinkEventArgs& e)>;

  // Main thread. Throws std::runtime_error when the service is not supported.
  static void Subscribe(Handler handler, const void* owner);
  // Main thread. Once it returns, no delivery is inside the owner's handler
  // and none will enter it.
  static void Unsubscribe(const void* owner);
  // Any thread: a link arrives (the desktop's stand-in for opening one).
  static void Receive(const std::string& url);
  // Any thread: an event as the service raises it, with or without a link.
  static void Raise(ReceivedDynamicLinkEventArgs e);
  static size_t SubscriberCount();
  static size_t HeldCount();
  // Blocks until every delivery started so far has ended (tests, shutdown).
  static void WaitForDeliveries();
  static bool& supported();
  // No subscribers, nothing held (waits for running deliveries first).
  static void Reset();
};

}  // namespace platform

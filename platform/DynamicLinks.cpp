/*
 * Passes received links to subscribers on task pool workers. An event raised while nobody is
 * subscribed is held, and the next Subscribe takes it over and delivers it. A delivery calls the
 * handlers that are subscribed when its task runs, not those present when the event was raised.
 * `lock` guards the lists for short moments, while `delivering` is held for a whole pass over the
 * handlers; code that needs both takes `delivering` first.
 */
#include "platform/DynamicLinks.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Task.h"

namespace platform {
namespace {

struct Subscriber {
  const void* owner;
  DynamicLinks::Handler handler;
};

struct State {
  std::mutex lock;  // subscribers, held events, deliveries
  // Held while a delivery calls the handlers, so Unsubscribe can wait for it.
  std::recursive_mutex delivering;
  std::vector<Subscriber> subscribers;
  std::vector<ReceivedDynamicLinkEventArgs> held;
  std::vector<engine::TaskPtr<void>> deliveries;
};

State& Current() {
  static State state;
  return state;
}

// The service's sender: what its event names as the source.
const int kService = 0;

void Deliver(ReceivedDynamicLinkEventArgs e) {
  State& s = Current();
  std::lock_guard lock(s.lock);
  // Finished tasks are dropped here, so the list does not grow with each link received.
  std::erase_if(s.deliveries, [](const engine::TaskPtr<void>& task) { return task->IsCompleted(); });
  s.deliveries.push_back(engine::TaskPool::Run([e = std::move(e)] {
    State& state = Current();
    std::lock_guard calling(state.delivering);
    std::vector<DynamicLinks::Handler> handlers;
    {
      // The handlers are copied so that `lock` is free while they run; a handler can then raise an
      // event or subscribe without deadlock.
      std::lock_guard list(state.lock);
      for (const Subscriber& subscriber : state.subscribers) handlers.push_back(subscriber.handler);
    }
    for (const auto& handler : handlers) handler(&kService, e);
  }));
}

}  // namespace

bool& DynamicLinks::supported() {
  static bool on = true;
  return on;
}

void DynamicLinks::Subscribe(Handler handler, const void* owner) {
  if (!supported()) throw std::runtime_error("Dynamic links are not available on this platform");
  State& s = Current();
  std::vector<ReceivedDynamicLinkEventArgs> held;
  {
    std::lock_guard lock(s.lock);
    // One subscription per owner: subscribing again replaces it.
    std::erase_if(s.subscribers, [owner](const Subscriber& subscriber) { return subscriber.owner == owner; });
    // An owner that subscribes again moves to the end of the calling order.
    s.subscribers.push_back({owner, std::move(handler)});
    // Emptying the list under the lock hands each held event to one subscriber call only. Delivery
    // waits until the lock is released, because Deliver takes it again.
    held = std::exchange(s.held, {});
  }
  for (auto& e : held) Deliver(std::move(e));
}

void DynamicLinks::Unsubscribe(const void* owner) {
  State& s = Current();
  // Waits for a running pass over the handlers to end. The mutex is recursive, so a handler may
  // unsubscribe from inside its own call.
  std::lock_guard calling(s.delivering);
  std::lock_guard lock(s.lock);
  std::erase_if(s.subscribers, [owner](const Subscriber& subscriber) { return subscriber.owner == owner; });
}

void DynamicLinks::Receive(const std::string& url) { Raise({ReceivedDynamicLink{url}}); }

void DynamicLinks::Raise(ReceivedDynamicLinkEventArgs e) {
  State& s = Current();
  {
    std::lock_guard lock(s.lock);
    if (s.subscribers.empty()) {
      s.held.push_back(std::move(e));
      return;
    }
  }
  Deliver(std::move(e));
}

size_t DynamicLinks::SubscriberCount() {
  std::lock_guard lock(Current().lock);
  return Current().subscribers.size();
}

size_t DynamicLinks::HeldCount() {
  std::lock_guard lock(Current().lock);
  return Current().held.size();
}

void DynamicLinks::WaitForDeliveries() {
  std::vector<engine::TaskPtr<void>> running;
  {
    std::lock_guard lock(Current().lock);
    // Waiting happens on a copy, since the running tasks need `lock` to finish. A handler must not
    // call this: it would wait for its own task.
    running = Current().deliveries;
  }
  for (const auto& task : running) task->Wait();
}

void DynamicLinks::Reset() {
  WaitForDeliveries();
  State& s = Current();
  std::lock_guard lock(s.lock);
  s.subscribers.clear();
  s.held.clear();
  s.deliveries.clear();
}

}  // namespace platform

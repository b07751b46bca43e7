/*
 * Imitates a push service by posting its work to one service thread, where handlers are called and
 * token tasks are completed. Handlers are kept by id, and Raise calls them from a copy without
 * holding the data lock, so they may call back into this class. Where both mutexes are needed,
 * `raising` is taken before `lock`; the reverse order could deadlock.
 */
#include "platform/PushMessaging.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/Application.h"
#include "platform/ServiceThread.h"

namespace platform {
namespace {

struct Service {
  std::mutex lock;                  // guards the handlers and the script
  // Recursive, so that a handler can remove itself or another one while it is being raised.
  std::recursive_mutex raising;     // held while handlers run
  std::map<int, PushMessaging::TokenHandler> tokenHandlers;
  std::map<int, PushMessaging::MessageHandler> messageHandlers;
  // Shared by both maps, so an id names one handler at most, and RemoveHandler can erase it from
  // both.
  int nextId = 0;
  PushMessaging::Script script;
  ServiceThread thread{"PushMessaging"};
};

Service& State() {
  static Service service;
  return service;
}

// Takes `lock` itself, and that mutex is not recursive, so callers must not hold it.
std::string TokenNow(Service& s) {
  std::lock_guard lock(s.lock);
  if (!s.script.token.empty()) return s.script.token;
  return "push-" + engine::SystemInfo::deviceUniqueIdentifier();
}

// With `only` set, just that handler is called. A handler added during the raise is not in the
// copy and waits for the next event.
template <class Handler, class Args>
void Raise(Service& s, std::map<int, Handler> Service::*handlers, const Args& args, std::optional<int> only = {}) {
  std::lock_guard raising(s.raising);
  std::map<int, Handler> copy;
  {
    std::lock_guard lock(s.lock);
    copy = s.*handlers;
  }
  for (auto& [id, handler] : copy) {
    if (only && id != *only) continue;
    {
      std::lock_guard lock(s.lock);
      if (!(s.*handlers).count(id)) continue;  // removed by an earlier handler
    }
    handler(PushMessaging::Sender(), args);
  }
}

}  // namespace

PushMessaging::Script& PushMessaging::script() { return State().script; }

const void* PushMessaging::Sender() { return &State(); }

int PushMessaging::AddTokenReceived(TokenHandler handler) {
  Service& s = State();
  int id;
  {
    std::lock_guard lock(s.lock);
    id = ++s.nextId;
    s.tokenHandlers[id] = std::move(handler);
  }
  // Registration hands the new listener the current token.
  s.thread.Post([&s, id] { Raise(s, &Service::tokenHandlers, TokenReceivedEventArgs{TokenNow(s)}, id); });
  return id;
}

int PushMessaging::AddMessageReceived(MessageHandler handler) {
  Service& s = State();
  std::lock_guard lock(s.lock);
  int id = ++s.nextId;
  s.messageHandlers[id] = std::move(handler);
  return id;
}

void PushMessaging::RemoveHandler(int id) {
  Service& s = State();
  std::lock_guard raising(s.raising);
  std::lock_guard lock(s.lock);
  s.tokenHandlers.erase(id);
  s.messageHandlers.erase(id);
}

engine::TaskPtr<std::string> PushMessaging::GetTokenAsync() {
  Service& s = State();
  auto task = std::make_shared<engine::TaskOf<std::string>>();
  s.thread.Post([&s, task] {
    // The error is copied out so that `lock` is free again before TokenNow takes it and before the
    // task completes.
    std::string error;
    {
      std::lock_guard lock(s.lock);
      error = s.script.tokenError;
    }
    if (!error.empty())
      task->SetFaulted(std::make_exception_ptr(std::runtime_error(error)));
    else
      task->SetResult(TokenNow(s));
  });
  return task;
}

void PushMessaging::Deliver(PushMessage message) {
  Service& s = State();
  s.thread.Post([&s, message = std::move(message)] {
    Raise(s, &Service::messageHandlers, MessageReceivedEventArgs{message});
  });
}

void PushMessaging::WaitIdle() { State().thread.WaitIdle(); }

void PushMessaging::Reset() {
  Service& s = State();
  // Stopped before the locks are taken, since a job still running there may need them. The id
  // counter goes on, so an old id cannot remove a handler added after the reset.
  s.thread.Stop();
  std::lock_guard raising(s.raising);
  std::lock_guard lock(s.lock);
  s.tokenHandlers.clear();
  s.messageHandlers.clear();
  s.script = {};
}

}  // namespace platform

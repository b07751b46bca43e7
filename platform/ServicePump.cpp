/*
 * Holds delayed work in one unlocked list and runs what is due from the engine's before-update
 * event, so posting and pumping belong on the same thread.
 */
#include "platform/ServicePump.h"

#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace platform {
namespace {

struct Delivery {
  double due;
  std::function<void()> work;
};

std::vector<Delivery>& Pending() {
  static std::vector<Delivery> pending;
  return pending;
}

const int kOwner = 0;  // identifies the pump's handler on the engine's event

double Now() { return engine::CurrentClock().MonotonicSeconds(); }

void Pump() {
  double now = Now();
  std::vector<Delivery> due, later;
  // The lists are split before any work runs: a job that calls After appends to the new pending
  // list, so it waits for a later pump and cannot disturb this loop.
  for (Delivery& d : Pending()) (d.due <= now ? due : later).push_back(std::move(d));
  Pending() = std::move(later);
  for (auto& d : due) {
    try {
      d.work();
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    }
  }
}

}  // namespace

void ServicePump::After(double seconds, std::function<void()> work) {
  Pending().push_back({Now() + (seconds > 0 ? seconds : 0), std::move(work)});
  // One handler on the running engine, whichever engine that is now.
  auto& hook = engine::Engine::Instance().beforeUpdate;
  // Removing first keeps repeated posts from stacking up handlers.
  hook.RemoveAll(&kOwner);
  hook.Add(&Pump, &kOwner);
}

void ServicePump::Clear() { Pending().clear(); }

size_t ServicePump::PendingCount() { return Pending().size(); }

}  // namespace platform

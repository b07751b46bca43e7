/*
 * Counts the requests and answers them through the service pump as the shared script says.
 */
#include "platform/AdvertisingId.h"

#include "platform/ServicePump.h"

namespace platform {
namespace {

struct State {
  AdvertisingId::Script script;
  int requests = 0;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

AdvertisingId::Script& AdvertisingId::script() { return Current().script; }

bool AdvertisingId::RequestAdvertisingIdentifierAsync(Callback callback) {
  State& s = Current();
  ++s.requests;
  // An unanswered request has already been counted and still returns true.
  if (!s.script.latencySeconds || !callback) return true;
  // The script is copied when asked, so changing it later does not alter a pending answer.
  ServicePump::After(*s.script.latencySeconds, [callback = std::move(callback), answer = s.script] {
    callback(answer.id, answer.trackingEnabled, answer.error);
  });
  return true;
}

int AdvertisingId::RequestCount() { return Current().requests; }

void AdvertisingId::Reset() { Current() = {}; }

}  // namespace platform

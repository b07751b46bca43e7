/*
 * Answers consent requests from a script: the status is the scripted one until a delivered answer
 * overrides it.
 */
#include "platform/TrackingConsent.h"

#include <stdexcept>

#include "platform/ServicePump.h"

namespace platform {
namespace {

struct State {
  TrackingConsent::Script script;
  std::optional<TrackingConsent::Status> answered;
  int requests = 0;
  int generation = 0;  // answers of an earlier run are dropped
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

TrackingConsent::Script& TrackingConsent::script() { return Current().script; }

TrackingConsent::Status TrackingConsent::GetAuthorizationTrackingStatus() {
  const State& s = Current();
  return s.answered.value_or(s.script.status);
}

void TrackingConsent::RequestAuthorizationTracking() {
  State& s = Current();
  ++s.requests;
  // The request is counted before a scripted error throws, so failed requests show in RequestCount
  // too.
  if (!s.script.requestError.empty()) throw std::runtime_error(s.script.requestError);
  if (!s.script.answerAfterSeconds) return;
  // Answer and generation are captured now: a request made in generation 0 and delivered after
  // Reset has moved to 1 leaves the new state untouched.
  ServicePump::After(*s.script.answerAfterSeconds, [generation = s.generation, answer = s.script.answer] {
    State& now = Current();
    if (now.generation == generation) now.answered = answer;
  });
}

int TrackingConsent::RequestCount() { return Current().requests; }

void TrackingConsent::Reset() {
  State& s = Current();
  s.script = {};
  s.answered.reset();
  s.requests = 0;
  ++s.generation;
}

}  // namespace platform

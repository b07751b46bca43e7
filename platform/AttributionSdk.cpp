/*
 * Plays the attribution SDK from a script: calls go to one log, and the script decides what is
 * answered, when, and which calls throw. The script, the started flag and the retrieved flag share
 * one state. Start sets both flags, a finished retrieval sets the second, and
 * GetInstallAttribution reads it to decide whether there is anything to give out.
 */
#include "platform/AttributionSdk.h"

#include <stdexcept>

#include "engine/Application.h"
#include "platform/ServicePump.h"

namespace platform {
namespace {

struct State {
  AttributionSdk::Script script;
  bool started = false;
  bool attributionRetrieved = false;
};

State& state() {
  static State s;
  return s;
}

// The names are indexed by the enum's value, so their order must match LogLevel and a new level
// needs a name here.
const char* LevelName(AttributionSdk::LogLevel level) {
  static const char* const kNames[] = {"none", "error", "warn", "info", "debug", "trace"};
  return kNames[static_cast<int>(level)];
}

// Indexed like LevelName: keep the order of StandardEventType.
const char* TypeName(AttributionSdk::StandardEventType type) {
  static const char* const kNames[] = {"purchase", "level_complete", "registration"};
  return kNames[static_cast<int>(type)];
}

}  // namespace

AttributionSdk::Script& AttributionSdk::script() { return state().script; }

void AttributionSdk::Configure(const Config& c) {
  Calls().Record("Configure", {{"editorAppGuid", c.editorAppGuid},
                               {"iosAppGuid", c.iosAppGuid},
                               {"androidAppGuid", c.androidAppGuid},
                               {"logLevel", LevelName(c.logLevel)},
                               {"consentSupport", c.consentSupport},
                               {"consentWaitSeconds", c.consentWaitSeconds},
                               {"automaticConsentRequest", c.automaticConsentRequest}});
}

void AttributionSdk::Start() {
  Calls().Record("Start");
  state().started = true;
  // Read from the script at this moment, so set the script before starting; a new start overwrites
  // an earlier retrieval.
  state().attributionRetrieved = state().script.attributionRetrievedAtStart;
}

bool AttributionSdk::IsStarted() { return state().started; }

void AttributionSdk::SetSleep(bool asleep) { Calls().Record("SetSleep", {{"asleep", asleep}}); }

void AttributionSdk::SendEvent(const std::string& name, const std::string& payload) {
  // The script alone decides this failure; the started flag is not consulted. Throwing comes
  // before recording, so a failed event does not appear in the log.
  if (state().script.failSendEvent) throw std::runtime_error("attribution SDK is not started");
  Calls().Record("SendEvent", [&](JsonWriter& w) { w.Key("name").String(name).Key("payload").String(payload); });
}

void AttributionSdk::SendEvent(const StandardEvent& e) {
  if (state().script.failSendEvent) throw std::runtime_error("attribution SDK is not started");
  // Logged under its own name, which is what keeps standard events out of Events().
  Calls().Record("SendStandardEvent",
                 {{"type", TypeName(e.type)}, {"name", e.name}, {"price", e.price}, {"currency", e.currency}});
}

void AttributionSdk::GetDeviceId(std::function<void(const std::string& deviceId)> done) {
  const Script& s = state().script;
  if (s.failDeviceIdRequest) throw std::runtime_error("attribution SDK device id unavailable");
  // Recorded before the "never" check, so a request left unanswered can still be seen in the log.
  Calls().Record("GetDeviceId");
  if (s.deviceIdNever) return;
  // Settled now and not when the answer comes, so later script changes do not reach a pending
  // request.
  std::string id = s.deviceId.value_or("KA" + engine::SystemInfo::deviceUniqueIdentifier());
  ServicePump::After(s.deviceIdLatencySeconds, [done = std::move(done), id] {
    if (done) done(id);
  });
}

AttributionSdk::Attribution AttributionSdk::GetInstallAttribution() {
  Calls().Record("GetInstallAttribution");
  // Until the attribution is retrieved the raw text is empty, even if the script already holds
  // one.
  return {state().attributionRetrieved, state().attributionRetrieved ? state().script.attribution : ""};
}

void AttributionSdk::RetrieveInstallAttribution(std::function<void(const Attribution&)> done) {
  Calls().Record("RetrieveInstallAttribution");
  const Script& s = state().script;
  if (s.attributionNever) return;
  ServicePump::After(s.attributionLatencySeconds, [done = std::move(done), raw = s.attribution] {
    // Set before the callback, so a callback that asks GetInstallAttribution already finds it
    // retrieved.
    state().attributionRetrieved = true;
    if (done) done({true, raw});
  });
}

void AttributionSdk::RegisterIdentityLink(const std::string& name, const std::string& value) {
  Calls().Record("RegisterIdentityLink", {{"name", name}, {"value", value}});
}

std::vector<AttributionSdk::Event> AttributionSdk::Events() {
  std::vector<Event> events;
  for (const CallLog::Call& call : Calls().Calls("SendEvent")) events.push_back({call.args.at("name"), call.args.at("payload")});
  return events;
}

CallLog& AttributionSdk::Calls() {
  static CallLog log;
  return log;
}

void AttributionSdk::Reset() {
  // Assigned in place, so a reference taken from script() stays valid and now shows the defaults.
  state() = State{};
  Calls().Clear();
}

}  // namespace platform

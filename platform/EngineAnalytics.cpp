/*
 * Records custom events as JSON in a call log and rebuilds the event list from that log when
 * asked; the events have no store of their own, so clearing the log removes them.
 */
#include "platform/EngineAnalytics.h"

namespace platform {

void EngineAnalytics::CustomEvent(const std::string& name, const NamedValues& dictionary) {
  Calls().Record("CustomEvent", [&](JsonWriter& w) {
    w.Key("name").String(name).Key("dictionary");
    WriteObject(w, dictionary);
  });
}

std::vector<EngineAnalytics::Event> EngineAnalytics::Events() {
  std::vector<Event> events;
  for (const CallLog::Call& call : Calls().Calls("CustomEvent"))
    events.push_back({call.args.at("name"), call.args.at("dictionary")});
  return events;
}

CallLog& EngineAnalytics::Calls() {
  static CallLog log;
  return log;
}

void EngineAnalytics::Reset() { Calls().Clear(); }

}  // namespace platform

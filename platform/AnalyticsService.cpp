/*
 * Writes events and id requests to one call log and reads the events back from it, so there is no
 * second list to keep in step. The script is held apart from the log and only steers how id
 * requests answer.
 */
#include "platform/AnalyticsService.h"

#include <stdexcept>

#include "platform/ServicePump.h"

namespace platform {
namespace {

AnalyticsService::Script& TheScript() {
  static AnalyticsService::Script script;
  return script;
}

}  // namespace

AnalyticsService::Script& AnalyticsService::script() { return TheScript(); }

void AnalyticsService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  Calls().Record("LogEvent", [&](JsonWriter& w) {
    w.Key("name").String(name).Key("parameters");
    WriteObject(w, parameters);
  });
}

engine::TaskPtr<std::string> AnalyticsService::GetAppInstanceIdAsync() {
  Calls().Record("GetAppInstanceId");
  auto task = std::make_shared<engine::TaskOf<std::string>>();
  // A copy, so changing the script afterwards does not alter a pending answer.
  Script answer = script();
  // The caller gets a task that stays unfinished.
  if (answer.neverAnswer) return task;
  ServicePump::After(answer.latencySeconds, [task, answer] {
    if (answer.failInstanceId)
      task->SetFaulted(std::make_exception_ptr(std::runtime_error("analytics instance id unavailable")));
    else
      task->SetResult(answer.instanceId);
  });
  return task;
}

// Rebuilt from the log, so events pushed out by MaxKept newer calls are missing here too.
std::vector<AnalyticsService::Event> AnalyticsService::Events() {
  std::vector<Event> events;
  for (const CallLog::Call& call : Calls().Calls("LogEvent")) {
    Event& e = events.emplace_back();
    e.name = call.args.at("name");
    e.parameters = ReadObject(call.args.at("parameters"));
  }
  return events;
}

CallLog& AnalyticsService::Calls() {
  static CallLog log;
  return log;
}

void AnalyticsService::Reset() {
  TheScript() = {};
  Calls().Clear();
}

}  // namespace platform

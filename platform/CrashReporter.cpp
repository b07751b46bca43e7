/*
 * Logs lines, custom keys and non-fatal reports to one call log, from which LogLines and Reports
 * are read back. The current keys also live in a shared state under its own mutex, so each report
 * can carry them. That mutex is released before the call log, which has its own lock, is used.
 */
#include "platform/CrashReporter.h"

#include <mutex>
#include <stdexcept>

namespace platform {
namespace {

struct State {
  std::mutex lock;
  CrashReporter::Script script;
  std::map<std::string, std::string> keys;
};

State& state() {
  static State s;
  return s;
}

// Returns a copy, so the caller tests its flag with the lock already released.
CrashReporter::Script CurrentScript() {
  std::lock_guard guard(state().lock);
  return state().script;
}

}  // namespace

CrashReporter::Script& CrashReporter::script() { return state().script; }

void CrashReporter::Log(const std::string& line) {
  if (CurrentScript().failLog) throw std::runtime_error("crash reporter is not set up");
  Calls().Record("Log", {{"line", line}});
}

void CrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
  // Thrown before anything is stored, so a failed call leaves the keys as they were.
  if (CurrentScript().failSetKey) throw std::runtime_error("crash reporter is not set up");
  {
    std::lock_guard guard(state().lock);
    state().keys[key] = value;
  }
  Calls().Record("SetCustomKey", {{"key", key}, {"value", value}});
}

void CrashReporter::RecordNonFatal(const std::string& message) {
  if (CurrentScript().failReport) throw std::runtime_error("crash reporter is not set up");
  // The keys are copied into the report: if a key is "3" now and "4" later, this report still says
  // "3". Keys() locks the state itself, so do not call it with that lock held.
  Calls().Record("RecordNonFatal", {{"message", message}, {"keys", Keys()}});
}

std::vector<std::string> CrashReporter::LogLines() {
  std::vector<std::string> lines;
  for (const CallLog::Call& call : Calls().Calls("Log")) lines.push_back(call.args.at("line"));
  return lines;
}

std::map<std::string, std::string> CrashReporter::Keys() {
  std::lock_guard guard(state().lock);
  return state().keys;
}

std::vector<CrashReporter::Report> CrashReporter::Reports() {
  std::vector<Report> reports;
  for (const CallLog::Call& call : Calls().Calls("RecordNonFatal"))
    reports.push_back({call.args.at("message"), call.args.at("keys").get<std::map<std::string, std::string>>()});
  return reports;
}

CallLog& CrashReporter::Calls() {
  static CallLog log(true);  // its lines matter most when the program goes down
  return log;
}

void CrashReporter::Reset() {
  {
    std::lock_guard guard(state().lock);
    // Cleared member by member, because the mutex makes State impossible to assign as a whole.
    state().script = {};
    state().keys.clear();
  }
  Calls().Clear();
}

}  // namespace platform

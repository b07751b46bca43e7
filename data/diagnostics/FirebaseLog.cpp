/*
 * Passes messages, keys and log lines to the crash reporter and turns its exceptions into engine
 * error lines. Error, Warn and Debug share one path, Report, and differ in the Severity constant
 * they hand it. Report logs the message, sets the severity key, then records the message with the
 * stack frames that AppendStacktrace adds.
 */
#include "data/diagnostics/FirebaseLog.h"

#include "engine/Log.h"
#include "platform/CrashReporter.h"

namespace standardmodules::VxFirebase {
namespace {

struct Severity {
  engine::LogType logType;
  const char* key;     // the "Log Severity" value
  const char* failed;  // what a crash-reporter failure logs
};

constexpr Severity kError{engine::LogType::Error, "Error", "Failed to log error to Firebase: "};
constexpr Severity kWarn{engine::LogType::Warning, "Warn", "Failed to log warning to Firebase: "};
constexpr Severity kDebug{engine::LogType::Log, "Debug", "Failed to log debug to Firebase: "};

void Report(const Severity& severity, const std::string& msg) {
  // Logged first and outside the try, so the message is in the engine log even when the crash
  // reporter throws.
  engine::Log::Message(severity.logType, msg);
  try {
    // The key is set before the report is recorded, so the severity is in place by then. SetKey
    // catches its own exceptions, so a failed key does not stop the report.
    FirebaseLog::SetKey("Log Severity", severity.key);
    platform::CrashReporter::RecordNonFatal(FirebaseLog::AppendStacktrace(msg));
    FirebaseLog::SetKey("Log Severity", "");
  } catch (const std::exception& e) {
    // Goes to the engine log and not to FirebaseLog::Error, which would call the failing crash
    // reporter again.
    engine::Debug::LogError(severity.failed + std::string(e.what()));
  }
}

}  // namespace

void FirebaseLog::Error(const std::string& msg) { Report(kError, msg); }
void FirebaseLog::Warn(const std::string& msg) { Report(kWarn, msg); }
void FirebaseLog::Debug(const std::string& msg) { Report(kDebug, msg); }

void FirebaseLog::SetKey(const std::string& key, const std::string& value) {
  try {
    platform::CrashReporter::SetCustomKey(key, value);
  } catch (const std::exception& e) {
    engine::Debug::LogError("Failed to set key " + key + " to " + value + " in Firebase: " + e.what());
  }
}

void FirebaseLog::CrashlyticsLog(const std::string& msg) {
  try {
    platform::CrashReporter::Log(msg);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Failed to log to Firebase: ") + e.what());
  }
}

std::string FirebaseLog::AppendStacktrace(const std::string& msg) {
  std::string out = msg;
  bool ownFrames = true;  // this class's frames come first and are left out
  for (const engine::StackFrame& frame : engine::Log::StackFrames()) {
    // Matching the namespace and not the class also leaves out Report above. The test ends at the
    // first other frame, so a later frame of this namespace, further up the call chain, is kept.
    if (ownFrames && frame.function.starts_with("standardmodules::VxFirebase::")) continue;
    ownFrames = false;
    out += " @ " + (frame.member ? frame.typeNamespace : std::string("??")) + ":" + frame.method + ":" +
           std::to_string(frame.line);
  }
  return out;
}

}  // namespace standardmodules::VxFirebase

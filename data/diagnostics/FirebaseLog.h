#pragma once
#include <string>

namespace standardmodules::VxFirebase {

// Writes to the crash reporter: non-fatal error, warning and debug reports
// (each also logged, with a severity key and a compact stack trace), custom
// keys and log lines. A failing crash-reporter call costs one error line and
// nothing else.
class FirebaseLog {
 public:
  static void Error(const std::string& msg);
  static void Warn(const std::string& msg);
  static void Debug(const std::string& msg);
  static void SetKey(const std::string& key, const std::string& value);
  static void CrashlyticsLog(const std::string& msg);
  // msg followed by " @ <namespace of the method's type>:<method>:<line>" for
  // each frame from the caller of this class on ("??" for a function that
  // belongs to no type).
  static std::string AppendStacktrace(const std::string& msg);
};

}  // namespace standardmodules::VxFirebase

#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/CallLog.h"

namespace platform {

// Stand-in for the crash reporter: lines of its log, custom keys, and
// non-fatal reports, each of which carries the keys set at that moment.
// Every call is kept in order (`Calls()`: "Log" with "line", "SetCustomKey"
// with "key" and "value", "RecordNonFatal" with "message" and "keys"). Any
// thread may call.
class CrashReporter {
 public:
  // A failing call throws, as the real one does when it is not set up.
  struct Script {
    bool failLog = false;
    bool failSetKey = false;
    bool failReport = false;
  };
  static Script& script();

  static void Log(const std::string& line);
  static void SetCustomKey(const std::string& key, const std::string& value);
  static void RecordNonFatal(const std::string& message);

  struct Report {
    std::string message;
    std::map<std::string, std::string> keys;
  };
  static std::vector<std::string> LogLines();
  static std::map<std::string, std::string> Keys();
  static std::vector<Report> Reports();
  static CallLog& Calls();
  static void Reset();
};

}  // namespace platform

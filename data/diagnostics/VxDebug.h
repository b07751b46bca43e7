#pragma once
#include <string>

#include "engine/Log.h"

namespace StandardModules {

// Copies every engine log message, with its stack trace, into the crash
// reporter's log: warnings marked "[W] ", errors twice marked "[E] ". A
// message from another thread is brought to the main thread first and marked
// "[Threaded] "; a message raised while forwarding is not forwarded again.
class VxDebug {
 public:
  // The engine's main-thread log callback.
  static void LogReceived(const std::string& msg, const std::string& stackTrace, engine::LogType type);
  // The engine's callback for messages of any thread.
  static void LogReceivedThreaded(const std::string& msg, const std::string& stackTrace, engine::LogType type);

  static void LogError(const std::string& msg, const std::string& stackTrace);
  static void LogWarning(const std::string& msg, const std::string& stackTrace);
  static void Log(const std::string& msg, const std::string& stackTrace);

  static std::string LastMainThreadLog();
  static void Reset();  // a new run (tests)
};

}  // namespace StandardModules

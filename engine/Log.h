#pragma once
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

// One function on the call stack, as a crash report names it.
struct StackFrame {
  std::string function;       // qualified, as the stack trace names it
  bool member = false;        // the function belongs to a class or struct
  std::string typeNamespace;  // the namespaces around that type, outermost first, joined by "."
  std::string method;         // the function's own name
  int line = 0;               // the source line; 0 where the build carries no line information
};

using LogCallback = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

// The engine log. Listeners of the main-thread kind hear only messages logged
// on the main thread; the any-thread kind hears every message (after the
// main-thread listeners, for a main-thread message). With the switch off,
// nothing reaches any listener.
class Log {
 public:
  static void Message(LogType type, const std::string& message);
  static void SetEnabled(bool on);
  static bool Enabled();

  static int AddListener(LogCallback cb);          // main thread only
  static int AddThreadedListener(LogCallback cb);  // any thread
  static void RemoveListener(int id);
  static void RemoveAllListeners();

  // Names the functions on the current call stack, innermost first,
  // starting at the caller of the log; each `skip` above 1 leaves out one
  // more frame.
  static std::string StackTrace(int skip = 1);
  // The same frames with their types, names and lines, innermost first;
  // a function inlined into another is a frame of its own.
  static std::vector<StackFrame> StackFrames(int skip = 1);
};

namespace Debug {
void Log(const std::string& message);
void LogWarning(const std::string& message);
void LogError(const std::string& message);
void LogException(const std::exception& e);
void LogException(std::exception_ptr e);
void LogAssertion(const std::string& message);
void Assert(bool condition, const std::string& message = "Assertion failed");
}  // namespace Debug

}  // namespace engine

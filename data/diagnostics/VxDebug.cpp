/*
 * Forwards engine log messages to FirebaseLog::CrashlyticsLog, with a prefix by severity.
 * Main-thread messages enter through LogReceived, which notes the text and picks the forwarding
 * method. LogReceivedThreaded drops a message whose text equals the noted one and queues the
 * others for LogReceived on the main thread. The noted text is shared between threads and is read
 * and written under its lock.
 */
#include "data/diagnostics/VxDebug.h"

#include <mutex>
#include <stdexcept>

#include "core/MainThreadDispatcher.h"
#include "data/diagnostics/FirebaseLog.h"

namespace StandardModules {
namespace {

using standardmodules::VxFirebase::FirebaseLog;

// The last message handled on the main thread; other threads compare with it.
struct LastLog {
  std::mutex lock;
  std::string text;
};

LastLog& Last() {
  static LastLog last;
  return last;
}

}  // namespace

void VxDebug::LogReceived(const std::string& msg, const std::string& stackTrace, engine::LogType type) {
  // CrashlyticsLog logs an engine error when the crash reporter throws. That error comes back here
  // with this method's name in its trace, and without this test a failing reporter would set off
  // an endless chain of errors.
  if (stackTrace.find("LogReceived") != std::string::npos) return;  // raised while forwarding
  {
    // The inner block frees the lock before forwarding. A message raised while forwarding may need
    // the lock on this same thread, and std::mutex cannot be locked twice by one thread.
    std::lock_guard guard(Last().lock);
    Last().text = msg;
  }
  switch (type) {
    case engine::LogType::Warning:
      LogWarning(msg, stackTrace);
      break;
    case engine::LogType::Log:
      Log(msg, stackTrace);
      break;
    case engine::LogType::Error:
    case engine::LogType::Assert:
    case engine::LogType::Exception:
      LogError(msg, stackTrace);
      LogError(msg, stackTrace);
      break;
    default:
      throw std::out_of_range("type");
  }
}

void VxDebug::LogReceivedThreaded(const std::string& msg, const std::string& stackTrace, engine::LogType type) {
  {
    std::lock_guard guard(Last().lock);
    if (msg == Last().text) return;  // a main-thread message, already handled
  }
  // The lambda holds copies, since the caller's strings may be gone by the time the main thread
  // runs it. LogReceived then notes the text with its "[Threaded] " mark, so LastMainThreadLog can
  // return such a message too.
  standardmodules::Utils::MainThreadDispatcher::Enqueue(
      [msg, stackTrace, type] { LogReceived("[Threaded] " + msg, stackTrace, type); });
}

void VxDebug::LogError(const std::string& msg, const std::string& stackTrace) {
  FirebaseLog::CrashlyticsLog("[E] " + msg + "\n" + stackTrace);
}

void VxDebug::LogWarning(const std::string& msg, const std::string& stackTrace) {
  FirebaseLog::CrashlyticsLog("[W] " + msg + "\n" + stackTrace);
}

void VxDebug::Log(const std::string& msg, const std::string& stackTrace) {
  FirebaseLog::CrashlyticsLog(msg + "\n" + stackTrace);
}

std::string VxDebug::LastMainThreadLog() {
  std::lock_guard guard(Last().lock);
  return Last().text;
}

void VxDebug::Reset() {
  std::lock_guard guard(Last().lock);
  Last().text.clear();
}

}  // namespace StandardModules

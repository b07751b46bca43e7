#include "engine/Log.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <sstream>
#include <typeinfo>

#include "engine/MainThread.h"

namespace engine {
namespace {

struct Listener {
  int id;
  bool threaded;
  LogCallback cb;
};

struct LogState {
  std::mutex mutex;
  std::vector<Listener> listeners;
  int nextId = 1;
  std::atomic<bool> enabled{true};
};

LogState& State() {
  static LogState s;
  return s;
}

std::string Demangle(const char* name) {
  int status = 0;
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = (status == 0 && out) ? out : name;
  std::free(out);
  return result;
}

}  // namespace

void Log::Message(LogType type, const std::string& message) {
  LogState& s = State();
  if (!s.enabled.load()) return;
  std::vector<Listener> copy;
  {
    std::lock_guard lock(s.mutex);
    copy = s.listeners;
  }
  if (copy.empty()) return;
  std::string trace = StackTrace(2);
  bool onMain = IsMainThread();
  if (onMain)
    for (auto& l : copy)
      if (!l.threaded) l.cb(message, trace, type);
  for (auto& l : copy)
    if (l.threaded) l.cb(message, trace, type);
}

void Log::SetEnabled(bool on) { State().enabled = on; }
bool Log::Enabled() { return State().enabled; }

int Log::AddListener(LogCallback cb) {
  std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().listeners.push_back({id, false, std::move(cb)});
  return id;
}

int Log::AddThreadedListener(LogCallback cb) {
  std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().listeners.push_back({id, true, std::move(cb)});
  return id;
}

void Log::RemoveListener(int id) {
  std::lock_guard lock(State().mutex);
  std::erase_if(State().listeners, [id](const Listener& l) { return l.id == id; });
}

void Log::RemoveAllListeners() {
  std::lock_guard lock(State().mutex);
  State().listeners.clear();
}

std::string Log::StackTrace(int skip) {
  void* frames[48];
  int n = backtrace(frames, 48);
  std::ostringstream out;
  for (int i = skip; i < n; ++i) {
    Dl_info info{};
    if (dladdr(frames[i], &info) && info.dli_sname) {
      out << Demangle(info.dli_sname) << '\n';
    } else {
      out << "0x" << std::hex << reinterpret_cast<uintptr_t>(frames[i]) << std::dec << '\n';
    }
  }
  return out.str();
}

namespace Debug {
void Log(const std::string& m) { engine::Log::Message(LogType::Log, m); }
void LogWarning(const std::string& m) { engine::Log::Message(LogType::Warning, m); }
void LogError(const std::string& m) { engine::Log::Message(LogType::Error, m); }
void LogException(const std::exception& e) {
  engine::Log::Message(LogType::Exception, Demangle(typeid(e).name()) + ": " + e.what());
}
void LogException(std::exception_ptr e) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    LogException(ex);
  } catch (...) {
    engine::Log::Message(LogType::Exception, "unknown exception");
  }
}
void LogAssertion(const std::string& m) { engine::Log::Message(LogType::Assert, m); }
void Assert(bool condition, const std::string& m) {
  if (!condition) LogAssertion(m);
}
}  // namespace Debug

}  // namespace engine

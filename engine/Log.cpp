#include "engine/Log.h"

#include <cxxabi.h>
#include <dwarf.h>
#include <dlfcn.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <sstream>
#include <typeinfo>
#include <unordered_map>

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
  static LogState* s = new LogState;  // never freed: objects log from their destructors at exit
  return *s;
}

std::string Demangle(const char* name) {
  int status = 0;
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = (status == 0 && out) ? out : name;
  std::free(out);
  return result;
}

// The debug information of the process, for names of local and inlined
// functions that the dynamic symbol table lacks. Not thread-safe: callers
// hold the mutex.
struct Symbols {
  std::mutex mutex;
  Dwfl* dwfl = nullptr;
  std::unordered_map<uintptr_t, std::vector<std::string>> known;
  const Dwfl_Callbacks callbacks{dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr, nullptr};

  Symbols() {
    dwfl = dwfl_begin(&callbacks);
    if (dwfl && (dwfl_linux_proc_report(dwfl, getpid()) != 0 || dwfl_report_end(dwfl, nullptr, nullptr) != 0)) {
      dwfl_end(dwfl);
      dwfl = nullptr;
    }
  }
  // Functions inlined at the address first, then the one it lies in.
  // Looked up once per address: the debug information is slow to search.
  std::vector<std::string> NamesAt(uintptr_t address) {
    std::lock_guard lock(mutex);
    auto [it, added] = known.try_emplace(address);
    if (added) Lookup(address, it->second);
    return it->second;
  }

  void Lookup(uintptr_t address, std::vector<std::string>& out) {
    if (!dwfl) return;
    Dwfl_Module* module = dwfl_addrmodule(dwfl, address);
    if (!module) return;
    Dwarf_Addr bias = 0;
    if (Dwarf_Die* cu = dwfl_module_addrdie(module, address, &bias)) {
      Dwarf_Die* scopes = nullptr;
      int count = dwarf_getscopes(cu, address - bias, &scopes);
      for (int i = 0; i < count; ++i)
        if (dwarf_tag(&scopes[i]) == DW_TAG_inlined_subroutine) out.push_back(DieName(&scopes[i]));
      std::free(scopes);
    }
    if (const char* symbol = dwfl_module_addrname(module, address)) out.push_back(Demangle(symbol));
  }

  static std::string DieName(Dwarf_Die* die) {
    Dwarf_Attribute attr;
    if (dwarf_attr_integrate(die, DW_AT_linkage_name, &attr))
      if (const char* linkage = dwarf_formstring(&attr)) return Demangle(linkage);
    if (dwarf_attr_integrate(die, DW_AT_name, &attr))
      if (const char* name = dwarf_formstring(&attr)) return name;
    return "?";
  }
};

// A return address points after the call; one byte back is inside it.
std::vector<std::string> FunctionNamesAt(uintptr_t returnAddress) {
  // Never freed: a message logged while the program exits still needs it.
  static Symbols* symbols = new Symbols;
  uintptr_t address = returnAddress > 0 ? returnAddress - 1 : returnAddress;
  std::vector<std::string> names = symbols->NamesAt(address);
  if (names.empty()) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(returnAddress), &info) && info.dli_sname)
      names.push_back(Demangle(info.dli_sname));
  }
  return names;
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
  std::string trace = StackTrace();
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
  std::vector<std::vector<std::string>> stack;
  for (int i = 0; i < n; ++i) stack.push_back(FunctionNamesAt(reinterpret_cast<uintptr_t>(frames[i])));
  // The log's own frames go by name: inlining and tail calls change their count.
  auto ownFrame = [](const std::vector<std::string>& names) {
    return !names.empty() && std::all_of(names.begin(), names.end(), [](const std::string& f) {
      return f.starts_with("engine::Log::") || f.starts_with("engine::Debug::");
    });
  };
  // Frames above the log's own (a sanitizer's interceptor) go too.
  size_t first = 0;
  while (first < stack.size() && first < 4 && !ownFrame(stack[first])) ++first;
  if (first == stack.size() || first == 4) first = 0;
  while (first < stack.size() && ownFrame(stack[first])) ++first;
  first = std::min(stack.size(), first + static_cast<size_t>(std::max(skip - 1, 0)));
  std::ostringstream out;
  for (size_t i = first; i < stack.size(); ++i) {
    if (stack[i].empty()) out << "0x" << std::hex << reinterpret_cast<uintptr_t>(frames[i]) << std::dec << '\n';
    for (auto& name : stack[i]) out << name << '\n';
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

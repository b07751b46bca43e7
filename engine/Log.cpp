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
#include <optional>
#include <sstream>
#include <string_view>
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
// functions that the dynamic symbol table lacks. Each address is looked up
// once: the debug information is slow to search.
struct Symbols {
  struct Entry {
    std::vector<std::string> names;                 // functions inlined at the address first
    std::optional<std::vector<StackFrame>> frames;  // worked out when first asked for
  };
  std::mutex mutex;
  Dwfl* dwfl = nullptr;
  std::unordered_map<uintptr_t, Entry> known;
  const Dwfl_Callbacks callbacks{dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr, nullptr};

  Symbols() {
    dwfl = dwfl_begin(&callbacks);
    if (dwfl && (dwfl_linux_proc_report(dwfl, getpid()) != 0 || dwfl_report_end(dwfl, nullptr, nullptr) != 0)) {
      dwfl_end(dwfl);
      dwfl = nullptr;
    }
  }

  std::vector<std::string> NamesAt(uintptr_t address) {
    std::lock_guard lock(mutex);
    return EntryAt(address).names;
  }

  std::vector<StackFrame> FramesAt(uintptr_t address) {
    std::lock_guard lock(mutex);
    Entry& entry = EntryAt(address);
    if (!entry.frames) entry.frames = Frames(address, entry.names);
    return *entry.frames;
  }

 private:
  Entry& EntryAt(uintptr_t address) {
    auto [it, added] = known.try_emplace(address);
    if (added) Lookup(address, it->second.names);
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

  // Each function at the address, innermost first: an inlined function's
  // line is where the address lies, the next one out's the call site.
  std::vector<StackFrame> Frames(uintptr_t address, const std::vector<std::string>& names) {
    std::vector<StackFrame> out;
    Dwfl_Module* module = dwfl ? dwfl_addrmodule(dwfl, address) : nullptr;
    Dwarf_Addr bias = 0;
    Dwarf_Die* cu = module ? dwfl_module_addrdie(module, address, &bias) : nullptr;
    if (cu) {
      Dwarf_Die* scopes = nullptr;
      int count = dwarf_getscopes(cu, address - bias, &scopes);
      int line = SourceLine(module, address);
      for (int i = 0; i < count; ++i) {
        int tag = dwarf_tag(&scopes[i]);
        if (tag != DW_TAG_inlined_subroutine && tag != DW_TAG_subprogram) continue;
        StackFrame frame = Describe(&scopes[i]);
        frame.line = line;
        // The symbol's name is the fuller one, as the stack trace gives it.
        if (tag == DW_TAG_subprogram)
          if (const char* symbol = dwfl_module_addrname(module, address)) frame.function = Demangle(symbol);
        out.push_back(std::move(frame));
        if (tag == DW_TAG_subprogram) break;
        Dwarf_Attribute attr;
        Dwarf_Word callLine = 0;
        bool known = dwarf_attr(&scopes[i], DW_AT_call_line, &attr) && dwarf_formudata(&attr, &callLine) == 0;
        line = known ? static_cast<int>(callLine) : 0;
      }
      std::free(scopes);
    }
    if (out.empty())  // no debug information: the symbol's name alone
      for (const std::string& name : names) out.push_back({name, false, "", UnqualifiedName(name), 0});
    return out;
  }

  static int SourceLine(Dwfl_Module* module, uintptr_t address) {
    int line = 0;
    Dwfl_Line* source = dwfl_module_getsrc(module, address);
    if (!source || !dwfl_lineinfo(source, nullptr, &line, nullptr, nullptr, nullptr)) return 0;
    return line;
  }

  // The function's declaration tells its own name and the scopes around it.
  static StackFrame Describe(Dwarf_Die* die) {
    StackFrame frame;
    frame.function = DieName(die);
    Dwarf_Die decl = Declaration(*die);
    Dwarf_Attribute attr;
    if (dwarf_attr_integrate(&decl, DW_AT_name, &attr))
      if (const char* name = dwarf_formstring(&attr)) frame.method = name;
    if (frame.method.empty()) frame.method = UnqualifiedName(frame.function);
    Dwarf_Die* scopes = nullptr;
    int count = dwarf_getscopes_die(&decl, &scopes);
    std::vector<std::string> namespaces;  // innermost first
    for (int i = 1; i < count; ++i) {
      int tag = dwarf_tag(&scopes[i]);
      if (tag == DW_TAG_class_type || tag == DW_TAG_structure_type || tag == DW_TAG_union_type) {
        frame.member = true;
        namespaces.clear();  // only those around the outermost enclosing type count
      } else if (tag == DW_TAG_namespace && frame.member) {
        const char* name = dwarf_diename(&scopes[i]);
        namespaces.push_back(name ? name : "(anonymous namespace)");
      }
    }
    std::free(scopes);
    for (auto it = namespaces.rbegin(); it != namespaces.rend(); ++it)
      frame.typeNamespace += (frame.typeNamespace.empty() ? "" : ".") + *it;
    return frame;
  }

  // An inlined or out-of-line copy points at its origin, a definition
  // outside its class at the declaration inside it.
  static Dwarf_Die Declaration(Dwarf_Die die) {
    for (int hop = 0; hop < 4; ++hop) {
      Dwarf_Attribute attr;
      Dwarf_Die next;
      bool linked = dwarf_attr(&die, DW_AT_abstract_origin, &attr) || dwarf_attr(&die, DW_AT_specification, &attr);
      if (!linked || !dwarf_formref_die(&attr, &next)) break;
      die = next;
    }
    return die;
  }

  static std::string DieName(Dwarf_Die* die) {
    Dwarf_Attribute attr;
    if (dwarf_attr_integrate(die, DW_AT_linkage_name, &attr))
      if (const char* linkage = dwarf_formstring(&attr)) return Demangle(linkage);
    if (dwarf_attr_integrate(die, DW_AT_name, &attr))
      if (const char* name = dwarf_formstring(&attr)) return name;
    return "?";
  }

  // "void ns::Type<A, B>::Method<C>(int) const" gives "Method": the last
  // name before the parameters, outside template arguments and braces.
  static std::string UnqualifiedName(const std::string& name) {
    std::string_view n = name;
    auto opens = [](char c) { return c == '<' || c == '{'; };
    auto closes = [](char c) { return c == '>' || c == '}'; };
    constexpr std::string_view kAnonymous = "(anonymous namespace)";
    int depth = 0;
    size_t params = n.size();
    for (size_t i = 0; i < n.size(); ++i) {
      if (opens(n[i])) {
        ++depth;
      } else if (closes(n[i])) {
        --depth;
      } else if (n[i] == '(' && depth == 0) {
        if (n.substr(i).starts_with(kAnonymous)) {
          i += kAnonymous.size() - 1;
          continue;
        }
        if (n.substr(0, i).ends_with("operator") && n.substr(i).starts_with("()")) {
          ++i;
          continue;
        }
        params = i;
        break;
      }
    }
    n = n.substr(0, params);
    if (n.ends_with('>')) {  // the function's own template arguments
      depth = 0;
      for (size_t i = n.size(); i-- > 0;) {
        if (n[i] == '>') ++depth;
        if (n[i] == '<' && --depth == 0) {
          n = n.substr(0, i);
          break;
        }
      }
    }
    depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < n.size(); ++i) {
      if (opens(n[i])) {
        ++depth;
      } else if (closes(n[i])) {
        --depth;
      } else if (depth == 0 && n[i] == ' ' && !n.substr(0, i + 1).ends_with("(anonymous ")) {
        start = i + 1;  // after the return type
      } else if (depth == 0 && n.substr(i).starts_with("::")) {
        start = i + 2;
        ++i;
      }
    }
    return std::string(n.substr(start));
  }
};

Symbols& TheSymbols() {
  static Symbols* symbols = new Symbols;  // never freed: a message logged while the program exits still needs it
  return *symbols;
}

// A return address points after the call; one byte back is inside it.
uintptr_t CallSite(uintptr_t returnAddress) { return returnAddress > 0 ? returnAddress - 1 : returnAddress; }

std::vector<std::string> FunctionNamesAt(uintptr_t returnAddress) {
  std::vector<std::string> names = TheSymbols().NamesAt(CallSite(returnAddress));
  if (names.empty()) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(returnAddress), &info) && info.dli_sname)
      names.push_back(Demangle(info.dli_sname));
  }
  return names;
}

// The return addresses from the caller of the log's caller on, `skip` above 1
// leaving out one more frame each, with the names found at each.
struct Stack {
  std::vector<uintptr_t> addresses;
  std::vector<std::vector<std::string>> names;
};

Stack CallerStack(int skip) {
  void* frames[48];
  int n = backtrace(frames, 48);
  Stack stack;
  for (int i = 0; i < n; ++i) {
    stack.addresses.push_back(reinterpret_cast<uintptr_t>(frames[i]));
    stack.names.push_back(FunctionNamesAt(stack.addresses.back()));
  }
  // The log's own frames go by name: inlining and tail calls change their count.
  auto ownFrame = [](const std::vector<std::string>& names) {
    return !names.empty() && std::all_of(names.begin(), names.end(), [](const std::string& f) {
      return f.starts_with("engine::Log::") || f.starts_with("engine::Debug::") ||
             f.starts_with("engine::(anonymous namespace)::CallerStack");
    });
  };
  // Frames above the log's own (a sanitizer's interceptor) go too.
  size_t size = stack.names.size(), first = 0;
  while (first < size && first < 4 && !ownFrame(stack.names[first])) ++first;
  if (first == size || first == 4) first = 0;
  while (first < size && ownFrame(stack.names[first])) ++first;
  first = std::min(size, first + static_cast<size_t>(std::max(skip - 1, 0)));
  stack.addresses.erase(stack.addresses.begin(), stack.addresses.begin() + static_cast<std::ptrdiff_t>(first));
  stack.names.erase(stack.names.begin(), stack.names.begin() + static_cast<std::ptrdiff_t>(first));
  return stack;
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
  Stack stack = CallerStack(skip);
  std::ostringstream out;
  for (size_t i = 0; i < stack.names.size(); ++i) {
    if (stack.names[i].empty()) out << "0x" << std::hex << stack.addresses[i] << std::dec << '\n';
    for (auto& name : stack.names[i]) out << name << '\n';
  }
  return out.str();
}

std::vector<StackFrame> Log::StackFrames(int skip) {
  Stack stack = CallerStack(skip);
  std::vector<StackFrame> out;
  for (uintptr_t address : stack.addresses)
    for (StackFrame& frame : TheSymbols().FramesAt(CallSite(address))) out.push_back(std::move(frame));
  return out;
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

#pragma once
#include <cstddef>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The shipped settings file, <assets>/settings.json: per-build values, keys,
// hosts, ports and time-outs, so that none of them is written into code.
class SettingsFile {
 public:
  // The whole file (read once; an empty object, with a log line, when it is
  // missing, not a JSON object, too large or too deep).
  static nlohmann::json Values();
  // One top-level object of the file, or an empty object.
  static nlohmann::json Section(const std::string& name);
  // Reads the file again on the next call (a new assets folder in tests).
  static void Reload();

  static constexpr size_t kMaxBytes = size_t{1} << 20;
  // The settings of a file's text; throws engine::DocumentError when it is
  // not a JSON object within the limits.
  static nlohmann::json Parse(std::string_view text);
};

// Reads `key` of `section` into `out` when it is there and of the right kind,
// so that a value missing from the file keeps the built-in fallback.
template <class T>
void ReadSetting(const nlohmann::json& section, const char* key, T& out) {
  auto it = section.find(key);
  if (it == section.end() || it->is_null()) return;
  try {
    out = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    // a value of the wrong kind keeps the fallback
  }
}

// A settings record read from one section of the file on first use, which
// tests may replace (their own servers and time-outs). T names its section in
// `kSection` and fills itself in `static T Read(const nlohmann::json&)`.
template <class T>
class SettingsSection {
 public:
  static T Current() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.value) s.value = T::Read(SettingsFile::Section(T::kSection));
    return *s.value;
  }
  static void Override(const T& value) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.value = value;
  }
  // Back to the file's values.
  static void Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.value.reset();
  }

 private:
  static auto& State() {
    struct Slot {
      std::mutex mutex;
      std::optional<T> value;
    };
    static Slot slot;
    return slot;
  }
};

}  // namespace platform

#include "engine/PlayerPrefs.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {
namespace {

struct Store {
  std::mutex mutex;
  bool loaded = false;
  bool dirty = false;
  bool damagedInPlace = false;  // a damaged file that could not be moved aside
  std::string path;
  nlohmann::json values = nlohmann::json::object();
};

Store& TheStore() {
  static Store s;
  return s;
}

void LoadLocked(Store& s) {
  if (s.loaded && s.path == PlayerPrefs::FilePath()) return;
  s.loaded = true;
  s.dirty = false;
  s.damagedInPlace = false;
  s.path = PlayerPrefs::FilePath();
  s.values = nlohmann::json::object();
  std::ifstream in(s.path, std::ios::binary);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  try {
    auto j = nlohmann::json::parse(text.str());
    if (!j.is_object()) throw std::runtime_error("not an object");
    for (auto& [k, v] : j.items())
      if (!v.is_number() && !v.is_string()) throw std::runtime_error("bad value for " + k);
    s.values = std::move(j);
  } catch (const std::exception& e) {
    // Kept aside for a person to look at; the store starts empty.
    std::string aside = KeepAside(s.path);
    if (aside.empty()) {
      s.damagedInPlace = true;  // saving would overwrite it
      Debug::LogError("Preferences file '" + s.path + "' is damaged (" + e.what() +
                      ") and could not be moved aside; starting empty, not saving.");
      return;
    }
    Debug::LogError("Preferences file '" + s.path + "' is damaged (" + e.what() + "); moved to '" + aside +
                    "', starting empty.");
  }
}

template <class F>
auto Locked(F f) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  return f(s);
}

}  // namespace

std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/prefs.json"; }

void PlayerPrefs::Reload() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  LoadLocked(s);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  return Locked([&](Store& s) {
    auto it = s.values.find(key);
    return (it != s.values.end() && it->is_number_integer()) ? it->get<int>() : defaultValue;
  });
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return Locked([&](Store& s) {
    auto it = s.values.find(key);
    return (it != s.values.end() && it->is_number_float()) ? it->get<float>() : defaultValue;
  });
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Locked([&](Store& s) {
    auto it = s.values.find(key);
    return (it != s.values.end() && it->is_string()) ? it->get<std::string>() : defaultValue;
  });
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  Locked([&](Store& s) {
    s.values[key] = value;
    s.dirty = true;
    return 0;
  });
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  Locked([&](Store& s) {
    s.values[key] = static_cast<double>(value);  // kept a float even when whole
    s.dirty = true;
    return 0;
  });
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Locked([&](Store& s) {
    s.values[key] = value;
    s.dirty = true;
    return 0;
  });
}

bool PlayerPrefs::HasKey(const std::string& key) {
  return Locked([&](Store& s) { return s.values.contains(key); });
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  Locked([&](Store& s) {
    s.dirty = s.values.erase(key) > 0 || s.dirty;
    return 0;
  });
}

void PlayerPrefs::DeleteAll() {
  Locked([&](Store& s) {
    s.values = nlohmann::json::object();
    s.dirty = true;
    return 0;
  });
}

void PlayerPrefs::Save() {
  Locked([&](Store& s) {
    if (!s.dirty) return 0;
    if (s.damagedInPlace) {
      Debug::LogError("Preferences not saved: the damaged file '" + s.path + "' is still in place.");
      return 0;
    }
    std::string error;
    if (WriteFileAtomically(s.path, s.values.dump(1), &error))
      s.dirty = false;
    else
      Debug::LogError("Preferences could not be saved: " + error);
    return 0;
  });
}

}  // namespace engine

/*
 * Keeps named numbers and texts in memory as one JSON object and mirrors it to prefs.json. The
 * calls that read or change values go through Locked, which takes the store's mutex and loads the
 * file if needed before it runs the caller's lambda. Setters and deletions change memory only:
 * they keep the byte estimate in step and set dirty, and Save does the writing. A damaged file is
 * moved aside; when that fails, saving is blocked so that the file is not overwritten.
 */
#include "engine/PlayerPrefs.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/BoundedDocument.h"
#include "engine/Log.h"
#include "engine/PreferencesFile.h"
#include "engine/SaveReport.h"

namespace engine {
namespace {

struct Store {
  std::mutex mutex;
  bool loaded = false;
  bool dirty = false;
  bool damagedInPlace = false;  // a damaged file that could not be moved aside
  std::string path;
  nlohmann::json values = nlohmann::json::object();
  size_t bytes = PreferencesFile::kEmptyBytes;  // what the file would take, at most
};

Store& TheStore() {
  static Store s;
  return s;
}

// The caller must hold s.mutex. Comparing the path makes a changed data folder load its own file
// at the next access; values not yet saved for the earlier path are dropped then.
void LoadLocked(Store& s) {
  if (s.loaded && s.path == PlayerPrefs::FilePath()) return;
  // Set before reading, so a damaged file is not parsed and logged again at each access.
  s.loaded = true;
  s.dirty = false;
  s.damagedInPlace = false;
  s.path = PlayerPrefs::FilePath();
  s.values = nlohmann::json::object();
  s.bytes = PreferencesFile::kEmptyBytes;
  try {
    auto text = ReadDocumentFile(s.path, PreferencesFile::kMaxBytes);
    if (!text) return;
    s.values = PreferencesFile::Parse(*text);
    s.bytes = PreferencesFile::Bytes(s.values);
  } catch (const DocumentError& e) {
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

// The mutex is not recursive, so f must not call a PlayerPrefs function that locks. The auto
// return type yields a value, so nothing handed out refers into the store once the lock is gone.
template <class F>
auto Locked(F f) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  return f(s);
}

// A change that would make the file too large to be read back is refused.
void Set(const std::string& key, nlohmann::json value) {
  Locked([&](Store& s) {
    auto it = s.values.find(key);
    size_t old = it == s.values.end() ? 0 : PreferencesFile::MemberBytes(key, *it);
    // Swaps the old member's share for the new one's. With only "a": 5 stored, bytes is 2 + 9 =
    // 11; storing 12 under "a" gives 11 - 9 + 10 = 12.
    size_t bytes = s.bytes - old + PreferencesFile::MemberBytes(key, value);
    if (bytes > PreferencesFile::kMaxBytes) {
      Debug::LogError("Preference '" + key + "' not stored: the preferences would pass " +
                      std::to_string(PreferencesFile::kMaxBytes) + " bytes");
      return 0;
    }
    s.values[key] = std::move(value);
    s.bytes = bytes;
    s.dirty = true;
    return 0;
  });
}

}  // namespace

std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/prefs.json"; }

void PlayerPrefs::Reload() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // Gets LoadLocked past its early return even for the same path; unsaved changes are lost.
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
    // An integer counts as missing here, which is why SetFloat stores a double: 2 is written as
    // 2.0 and reads back as a float.
    return (it != s.values.end() && it->is_number_float()) ? it->get<float>() : defaultValue;
  });
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Locked([&](Store& s) {
    auto it = s.values.find(key);
    return (it != s.values.end() && it->is_string()) ? it->get<std::string>() : defaultValue;
  });
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  Set(key, static_cast<double>(value));  // kept a float even when whole
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) {
  return Locked([&](Store& s) { return s.values.contains(key); });
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  Locked([&](Store& s) {
    auto it = s.values.find(key);
    if (it == s.values.end()) return 0;
    s.bytes -= PreferencesFile::MemberBytes(key, *it);
    s.values.erase(it);
    s.dirty = true;
    return 0;
  });
}

void PlayerPrefs::DeleteAll() {
  Locked([&](Store& s) {
    s.values = nlohmann::json::object();
    s.bytes = PreferencesFile::kEmptyBytes;
    s.dirty = true;
    return 0;
  });
}

bool PlayerPrefs::HasUnsavedChanges() {
  return Locked([&](Store& s) { return s.dirty && !s.damagedInPlace; });
}

void PlayerPrefs::Save() {
  Locked([&](Store& s) {
    if (!s.dirty) return 0;
    if (s.damagedInPlace) {
      std::string why = "the damaged file is still in place";
      Debug::LogError("Preferences not saved: " + why + " ('" + s.path + "').");
      SaveReport::Failed(s.path, why);
      return 0;
    }
    std::string error;
    // After a failed write dirty stays set, so a later Save tries again.
    if (WriteFileAtomically(s.path, PreferencesFile::Text(s.values), &error))
      s.dirty = false;
    else
      Debug::LogError("Preferences could not be saved: " + error);
    return 0;
  });
}

}  // namespace engine

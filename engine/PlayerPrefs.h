#pragma once
#include <string>

namespace engine {

// The key-value preference store: one JSON file under the persistent data
// folder, written whole to a temporary file and renamed over the old one.
// The running engine writes changes a short while after they were made, and
// at once when the application is paused or loses focus.
class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
  // Changes not yet written (none while a damaged file blocks saving).
  static bool HasUnsavedChanges();

  // The file is read on first use; tests point the store at a new folder.
  static std::string FilePath();
  static void Reload();
};

}  // namespace engine

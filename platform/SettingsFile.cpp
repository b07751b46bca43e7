/*
 * Loads the settings file once into a mutex-guarded cache and hands out copies, so callers keep
 * their values across a Reload. Values and Section fill the cache on demand through Read, which
 * turns a missing or rejected file into an empty object. Reload just empties the cache; the next
 * lookup goes back to the disk.
 */
#include "platform/SettingsFile.h"

#include <mutex>
#include <optional>

#include "engine/Application.h"
#include "engine/BoundedDocument.h"
#include "engine/Log.h"

namespace platform {
namespace {

struct Cache {
  std::mutex lock;
  // No value means not read yet. A failed read is cached as an empty object and not retried until
  // Reload.
  std::optional<nlohmann::json> values;
};

Cache& cache() {
  static Cache c;
  return c;
}

nlohmann::json Read() {
  std::string path = engine::Application::assetsPath() + "/settings.json";
  try {
    if (auto text = engine::ReadDocumentFile(path, SettingsFile::kMaxBytes)) return SettingsFile::Parse(*text);
    engine::Debug::LogWarning("Build settings " + path + " not found; using built-in fallbacks");
  } catch (const engine::DocumentError& e) {
    engine::Debug::LogError("Build settings " + path + " cannot be used (" + e.what() + "); using built-in fallbacks");
  }
  return nlohmann::json::object();
}

}  // namespace

nlohmann::json SettingsFile::Values() {
  std::lock_guard lock(cache().lock);
  // Read runs under the lock, so it must not call Values or Section: the mutex is not recursive.
  if (!cache().values) cache().values = Read();
  return *cache().values;
}

nlohmann::json SettingsFile::Section(const std::string& name) {
  std::lock_guard lock(cache().lock);
  if (!cache().values) cache().values = Read();
  auto it = cache().values->find(name);
  return it != cache().values->end() && it->is_object() ? *it : nlohmann::json::object();
}

nlohmann::json SettingsFile::Parse(std::string_view text) {
  nlohmann::json doc = engine::ParseJsonDocument(text, {kMaxBytes});
  if (!doc.is_object()) throw engine::DocumentError("not a JSON object");
  return doc;
}

void SettingsFile::Reload() {
  std::lock_guard lock(cache().lock);
  cache().values.reset();
}

}  // namespace platform

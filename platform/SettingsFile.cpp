#include "platform/SettingsFile.h"

#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"

namespace platform {
namespace {

struct Cache {
  std::mutex lock;
  std::optional<nlohmann::json> values;
};

Cache& cache() {
  static Cache c;
  return c;
}

nlohmann::json Read() {
  std::string path = engine::Application::assetsPath() + "/settings.json";
  std::ifstream in(path);
  if (!in) {
    engine::Debug::LogWarning("Build settings " + path + " not found; using built-in fallbacks");
    return nlohmann::json::object();
  }
  std::stringstream text;
  text << in.rdbuf();
  auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Debug::LogError("Build settings " + path + " is not a JSON object; using built-in fallbacks");
    return nlohmann::json::object();
  }
  return doc;
}

}  // namespace

nlohmann::json SettingsFile::Values() {
  std::lock_guard lock(cache().lock);
  if (!cache().values) cache().values = Read();
  return *cache().values;
}

nlohmann::json SettingsFile::Section(const std::string& name) {
  std::lock_guard lock(cache().lock);
  if (!cache().values) cache().values = Read();
  auto it = cache().values->find(name);
  return it != cache().values->end() && it->is_object() ? *it : nlohmann::json::object();
}

void SettingsFile::Reload() {
  std::lock_guard lock(cache().lock);
  cache().values.reset();
}

}  // namespace platform

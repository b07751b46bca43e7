#include "core/BuildSettings.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"

namespace StandardModule {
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

std::string BuildSettings::Get(const std::string& key, const std::string& fallback) {
  std::lock_guard lock(cache().lock);
  if (!cache().values) cache().values = Read();
  auto it = cache().values->find(key);
  if (it == cache().values->end()) return fallback;
  return it->is_string() ? it->get<std::string>() : it->dump();
}

void BuildSettings::Reload() {
  std::lock_guard lock(cache().lock);
  cache().values.reset();
}

}  // namespace StandardModule

#include "core/BuildSettings.h"

#include <mutex>
#include <optional>

#include "engine/Application.h"
#include "engine/BoundedDocument.h"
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
  try {
    if (auto text = engine::ReadDocumentFile(path, BuildSettings::kMaxBytes)) return BuildSettings::Parse(*text);
    engine::Debug::LogWarning("Build settings " + path + " not found; using built-in fallbacks");
  } catch (const engine::DocumentError& e) {
    engine::Debug::LogError("Build settings " + path + " cannot be used (" + e.what() + "); using built-in fallbacks");
  }
  return nlohmann::json::object();
}

}  // namespace

std::string BuildSettings::Get(const std::string& key, const std::string& fallback) {
  std::lock_guard lock(cache().lock);
  if (!cache().values) cache().values = Read();
  auto it = cache().values->find(key);
  if (it == cache().values->end()) return fallback;
  return it->is_string() ? it->get<std::string>() : it->dump();
}

nlohmann::json BuildSettings::Parse(std::string_view text) {
  nlohmann::json doc = engine::ParseJsonDocument(text, {kMaxBytes});
  if (!doc.is_object()) throw engine::DocumentError("not a JSON object");
  return doc;
}

void BuildSettings::Reload() {
  std::lock_guard lock(cache().lock);
  cache().values.reset();
}

}  // namespace StandardModule

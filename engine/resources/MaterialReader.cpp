/*
 * Builds a material from a JSON document: the shader first, then colours, numbers and textures. A
 * bad value ends the read with null and a reason, so a caller gets a complete material or none.
 * Textures come through Resources, so reading a material can start further loads inside the one
 * that asked for it.
 */
#include "engine/resources/MaterialReader.h"

#include <nlohmann/json.hpp>

#include "engine/BoundedDocument.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

// The member `key` when it is an object, an empty one when it is absent.
const json* Section(const json& file, const char* key, std::string* error) {
  // Static, because callers keep the returned pointer after this call.
  static const json empty = json::object();
  auto it = file.find(key);
  if (it == file.end()) return &empty;
  if (!it->is_object()) {
    *error = std::string("\"") + key + "\" is not an object";
    return nullptr;
  }
  return &*it;
}

bool ReadColor(const json& value, Color& out) {
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
  // Alpha starts at 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1). Values are not clamped.
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return false;
    c[i] = value[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

}  // namespace

std::shared_ptr<Material> MaterialReader::Read(const std::vector<uint8_t>& bytes, std::string name, std::string* error) {
  json file;
  try {
    file = ParseJsonDocument({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  } catch (const DocumentError& e) {
    *error = std::string("not a JSON object (") + e.what() + ")";
    return nullptr;
  }
  if (!file.is_object()) {
    *error = "not a JSON object";
    return nullptr;
  }
  auto material = std::make_shared<Material>();
  material->name = std::move(name);
  if (auto it = file.find("shader"); it != file.end()) {
    if (!it->is_string()) {
      *error = "\"shader\" is not a text";
      return nullptr;
    }
    material->setShader(it->get<std::string>());
  }
  const json* colors = Section(file, "colors", error);
  const json* floats = Section(file, "floats", error);
  const json* textures = Section(file, "textures", error);
  // All three sections are fetched before this test, so when several have the wrong type, the
  // message of the last one remains in `error`.
  if (!colors || !floats || !textures) return nullptr;
  for (const auto& [property, value] : colors->items()) {
    Color c;
    if (!ReadColor(value, c)) {
      *error = "colour \"" + property + "\" is not 3 or 4 numbers";
      return nullptr;
    }
    material->SetColor(property, c);
  }
  for (const auto& [property, value] : floats->items()) {
    if (!value.is_number()) {
      *error = "float \"" + property + "\" is not a number";
      return nullptr;
    }
    material->SetFloat(property, value.get<float>());
  }
  for (const auto& [property, value] : textures->items()) {
    // A value that is not a string ends up with the same error as a texture that fails to load.
    auto texture = value.is_string() ? Resources::Load<Texture2D>(value.get<std::string>()) : nullptr;
    if (!texture) {
      *error = "texture \"" + property + "\" is not a shipped texture";
      return nullptr;
    }
    material->SetTexture(property, std::move(texture));
  }
  return material;
}

}  // namespace engine

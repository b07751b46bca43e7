/*
 * Holds a material's named colours, floats and textures and answers questions about its shader
 * from a fixed table of known ones. A name outside the table falls back on its own prefix for
 * transparency and on the values set so far for its properties. Getters return a default for a
 * missing key and insert nothing, so asking never makes a property appear.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct ShaderInfo {
  const char* name;
  bool transparent;
  std::vector<std::string> properties;
};

const std::vector<ShaderInfo>& Shaders() {
  static const std::vector<ShaderInfo> shaders = {
      {"Diffuse", false, {"_Color", "_MainTex"}},
      {"Transparent/Diffuse", true, {"_Color", "_MainTex"}},
      {"Unlit/Texture", false, {"_MainTex"}},
      {"Unlit/Color", false, {"_Color"}},
      {"Unlit/Transparent", true, {"_MainTex"}},
      {"Particles/Additive", true, {"_TintColor", "_MainTex"}},
  };
  return shaders;
}

const ShaderInfo* Find(const std::string& name) {
  for (auto& s : Shaders())
    if (name == s.name) return &s;
  return nullptr;
}

template <class Map>
bool Has(const Map& m, const std::string& key) {
  return m.count(key) != 0;
}

}  // namespace

Material::Material(std::string shader) : shader_(std::move(shader)) {}

bool Material::transparent() const {
  const ShaderInfo* s = Find(shader_);
  // An unknown shader is transparent only if its name starts with the prefix: "Transparent/Glass"
  // is, "Custom/Transparent/Glass" is not.
  return s ? s->transparent : shader_.rfind("Transparent/", 0) == 0;
}

bool Material::HasProperty(const std::string& property) const {
  // For a known shader the table alone decides: "_Color" set on "Unlit/Texture" is stored, yet
  // this returns false.
  if (const ShaderInfo* s = Find(shader_))
    return std::find(s->properties.begin(), s->properties.end(), property) != s->properties.end();
  return Has(colors_, property) || Has(floats_, property) || Has(textures_, property);
}

Color Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it != colors_.end() ? it->second : Color::white();
}

float Material::GetFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it != floats_.end() ? it->second : 0.0f;
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& property) const {
  auto it = textures_.find(property);
  return it != textures_.end() ? it->second : nullptr;
}

}  // namespace engine

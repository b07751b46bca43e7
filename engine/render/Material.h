#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"

namespace engine {

// How a renderer draws a surface: a shader by name and its named values.
// Known shaders declare their properties ("Diffuse" and
// "Transparent/Diffuse": "_Color" and "_MainTex"; "Particles/Additive":
// "_TintColor" and "_MainTex"); a shader of another name has the
// properties that were set on it.
class Material {
 public:
  explicit Material(std::string shader = "Diffuse");

  std::string name;
  const std::string& shader() const { return shader_; }
  void setShader(std::string shader) { shader_ = std::move(shader); }
  bool transparent() const;  // drawn after opaque surfaces, back to front
  int renderQueue() const { return transparent() ? 3000 : 2000; }

  Color color() const { return GetColor("_Color"); }
  void setColor(Color c) { SetColor("_Color", c); }
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
  void setMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }

  bool HasProperty(const std::string& property) const;
  Color GetColor(const std::string& property) const;  // white when unset
  void SetColor(const std::string& property, Color c) { colors_[property] = c; }
  float GetFloat(const std::string& property) const;  // 0 when unset
  void SetFloat(const std::string& property, float v) { floats_[property] = v; }
  std::shared_ptr<Texture2D> GetTexture(const std::string& property) const;
  void SetTexture(const std::string& property, std::shared_ptr<Texture2D> t) { textures_[property] = std::move(t); }

 private:
  std::string shader_;
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, std::shared_ptr<Texture2D>> textures_;
};

}  // namespace engine

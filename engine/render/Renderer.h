#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// Something drawn with materials. `sharedMaterials` may be shared by many
// renderers; `material()` and `materials()` give this renderer its own
// copies on first use, so changing them touches no other renderer.
class Renderer : public Component {
 public:
  Renderer() = default;
  Renderer(const Renderer& other) = default;

  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> m);
  std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void setSharedMaterial(std::shared_ptr<Material> m);
  std::shared_ptr<Material> material();
  const std::vector<std::shared_ptr<Material>>& materials();

  // The world-space box around what is drawn.
  virtual Bounds bounds() const = 0;

  ShadowCastingMode shadowCastingMode() const { return shadowCasting_; }
  void setShadowCastingMode(ShadowCastingMode m) { shadowCasting_ = m; }
  bool receiveShadows() const { return receiveShadows_; }
  void setReceiveShadows(bool on) { receiveShadows_ = on; }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int o) { sortingOrder_ = o; }

  // What a camera draws, in order: opaque surfaces first, then transparent
  // ones from the farthest in; enabled renderers on active objects in the
  // camera's culling mask only.
  static std::vector<Renderer*> VisibleTo(const Camera& camera);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void MakeOwn(size_t index);
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;  // per slot: this renderer's own copy
  ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
  int sortingOrder_ = 0;
};

}  // namespace engine

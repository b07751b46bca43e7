/*
 * Keeps a registry of enabled renderers, manages their materials and picks what a camera draws.
 * OnEnable and OnDisable add and remove registry entries; VisibleTo filters them by state and
 * layer and sorts the rest. materials_ and owned_ run in parallel, so a change to the length of
 * one must be made to the other.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

std::vector<Ref<Renderer>>& Registry() {
  static std::vector<Ref<Renderer>> renderers;
  return renderers;
}

int QueueOf(const Renderer* r) {
  // Without a material it sorts with the opaque surfaces.
  auto m = r->sharedMaterial();
  return m ? m->renderQueue() : 2000;
}

}  // namespace

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  owned_.assign(materials_.size(), false);
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    owned_[0] = false;
  }
}

void Renderer::MakeOwn(size_t index) {
  if (owned_[index]) return;
  auto& slot = materials_[index];
  // Only the material is copied: its textures stay shared. An empty slot gets a default "Diffuse"
  // one.
  slot = slot ? std::make_shared<Material>(*slot) : std::make_shared<Material>();
  slot->name += " (Instance)";
  owned_[index] = true;
}

std::shared_ptr<Material> Renderer::material() {
  // Adds an empty slot, so that MakeOwn has an index 0 to fill.
  if (materials_.empty()) setSharedMaterial(nullptr);
  MakeOwn(0);
  return materials_[0];
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) MakeOwn(i);
  return materials_;
}

void Renderer::OnEnable() { Registry().emplace_back(this); }

void Renderer::OnDisable() {
  std::erase_if(Registry(), [this](const Ref<Renderer>& r) { return !r || r.get() == this; });
}

std::vector<Renderer*> Renderer::VisibleTo(const Camera& camera) {
  std::erase_if(Registry(), [](const Ref<Renderer>& r) { return !r; });
  Vector3 eye = camera.transform() ? camera.transform()->position() : Vector3{};
  std::vector<Renderer*> out;
  for (auto& ref : Registry()) {
    Renderer* r = ref.get();
    GameObject* go = r ? r->gameObject() : nullptr;
    if (go && r->isActiveAndEnabled() && (camera.cullingMask() & LayerMask::Bit(go->layer())) != 0) out.push_back(r);
  }
  // Each renderer's keys once, not once per comparison: a distance needs the
  // world bounds, which walk the mesh.
  struct Keyed {
    Renderer* renderer;
    int queue, sortingOrder;
    float distance;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(out.size());
  for (Renderer* r : out) {
    int queue = QueueOf(r);
    // Squared distances sort in the same order as true ones; opaque surfaces get 0 and skip the
    // mesh walk.
    keyed.push_back({r, queue, r->sortingOrder(), queue >= 3000 ? (r->bounds().center - eye).sqrMagnitude() : 0.0f});
  }
  // Queue first, then sorting order, then for transparent surfaces the farther one: of squared
  // distances 4 and 25, 25 is drawn first. Ties keep registry order, as the sort is stable.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.queue >= 3000 && a.distance > b.distance;
  });
  for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].renderer;
  return out;
}

}  // namespace engine

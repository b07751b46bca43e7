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
  slot = slot ? std::make_shared<Material>(*slot) : std::make_shared<Material>();
  slot->name += " (Instance)";
  owned_[index] = true;
}

std::shared_ptr<Material> Renderer::material() {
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
  auto distance = [&](Renderer* r) { return (r->bounds().center - eye).sqrMagnitude(); };
  std::stable_sort(out.begin(), out.end(), [&](Renderer* a, Renderer* b) {
    int qa = QueueOf(a), qb = QueueOf(b);
    if (qa != qb) return qa < qb;
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return qa >= 3000 && distance(a) > distance(b);
  });
  return out;
}

}  // namespace engine

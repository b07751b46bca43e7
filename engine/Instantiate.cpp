// Copies of object trees. Handles inside the copied tree are pointed at the
// copies, as a template's internal references must be.
#include <map>

#include "engine/EngineImpl.h"

namespace engine {
namespace {

// Shared by the whole recursion. copies maps each source object, Transform and component to its
// copy; fixups wait until the map is complete, since a handle may point at a part of the tree that
// is copied later.
struct CloneJob {
  std::map<const Object*, Object*> copies;
  std::vector<detail::CloneFixups::Entry> fixups;
  std::vector<GameObject*> made;
};

// Gathers the fixups registered while f runs. The active pointer refers to a local, so it must be
// cleared before returning. f must not call WithFixups itself: the inner call would leave no
// collector active for the rest of f.
template <class F>
void WithFixups(CloneJob& job, F f) {
  detail::CloneFixups fix;
  detail::ActiveCloneFixups() = &fix;
  f();
  detail::ActiveCloneFixups() = nullptr;
  for (auto& e : fix.entries) job.fixups.push_back(std::move(e));
}

}  // namespace

struct TreeCopier {
  static GameObject* CopyTree(const GameObject* src, Transform* parent, SceneData* scene, CloneJob& job) {
    Engine::Impl& m = Engine::Instance().impl();
    std::unique_ptr<Transform> t;
    WithFixups(job, [&] {
      auto generic = src->transform()->cloner() ? src->transform()->cloner()(*src->transform()) : nullptr;
      t.reset(dynamic_cast<Transform*>(generic.release()));
    });
    // A Transform without a cloner is copied by its copy constructor, so the new object has one in
    // any case.
    if (!t) t = std::make_unique<Transform>(*src->transform());
    std::unique_ptr<GameObject> go(new GameObject());
    go->setName(src->name());
    go->tag_ = src->tag_;
    go->layer_ = src->layer_;
    go->activeSelf_ = src->activeSelf_;
    go->scene_ = scene;
    t->gameObject_ = go.get();
    t->isTransform_ = true;
    t->awoken_ = true;
    t->cloner_ = src->transform()->cloner();
    go->transform_ = t.get();
    job.copies[src] = go.get();
    job.copies[src->transform()] = t.get();
    go->components_.push_back(std::move(t));
    GameObject* raw = go.get();
    scene->objects.push_back(std::move(go));
    detail::StructureChanged();
    m.NoteCreated(raw);
    job.made.push_back(raw);
    if (parent) {
      raw->transform_->parent_ = parent;
      detail::HierarchyChanged();
      parent->children_.push_back(raw->transform_);
    }
    for (auto& c : src->components_) {
      // The Transform was copied above, ahead of the other components.
      if (c.get() == src->transform() || !c->alive()) continue;
      std::unique_ptr<Component> copy;
      if (c->cloner()) WithFixups(job, [&] { copy = c->cloner()(*c); });
      if (!copy) {
        Debug::LogError("Instantiate: a component of '" + src->name() + "' cannot be copied; left out.");
        continue;
      }
      copy->gameObject_ = raw;
      copy->cloner_ = c->cloner();
      job.copies[c.get()] = copy.get();
      raw->components_.push_back(std::move(copy));
      detail::StructureChanged();
    }
    for (Transform* child : src->transform()->children()) CopyTree(child->gameObject(), raw->transform_, scene, job);
    return raw;
  }
};

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original || !original->alive()) {
    Debug::LogError("The Object you want to instantiate is null.");
    return nullptr;
  }
  Engine::Impl& m = Engine::Instance().impl();
  // A parent decides the scene; otherwise a scene being built comes before the active one.
  SceneData* scene = parent ? parent->gameObject()->scene() : (m.building ? m.building : m.active);
  CloneJob job;
  // The root is copied unattached and joined to parent only afterwards, so a parent inside the
  // original's own tree gains no child while that tree is being walked.
  GameObject* root = TreeCopier::CopyTree(original, nullptr, scene, job);
  root->setName(original->name() + "(Clone)");
  // Runs before activation, so that Awake already sees handles that point into the copy. A target
  // outside the copied tree, or a component that was left out, has no entry in copies and its
  // handle is not retargeted.
  for (auto& f : job.fixups) {
    auto it = job.copies.find(f.target);
    if (it != job.copies.end()) f.retarget(it->second);
  }
  if (parent) {
    root->transform()->SetParent(parent, false);
  } else {
    root->transform()->setLocalPosition(original->transform()->position());
    root->transform()->setLocalRotation(original->transform()->rotation());
  }
  if (!m.building && root->activeInHierarchy()) m.Activate(root);  // else awoken with the scene
  return root;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
  GameObject* go = Instantiate(original, parent);
  // The other overload returns null for a null or destroyed original.
  if (go) {
    go->transform()->setPosition(position);
    go->transform()->setRotation(rotation);
  }
  return go;
}

}  // namespace engine

/*
 * Creates scene objects, keeps their activity in step with the component hooks, delivers messages
 * by name and finds objects by name or tag. A scene's object list owns each new object, which in
 * turn owns its components, the transform being the first. Changes of activity compare the state
 * before and after and call the engine's Activate or Deactivate only when it really flipped.
 * Objects made by a running scene builder skip those calls, as their scene awakens them later.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/EngineImpl.h"
#include "engine/Log.h"

namespace engine {

GameObject* GameObject::Create(const std::string& name) {
  return CreateWithTransform(name, std::make_unique<Transform>(), &CloneAs<Transform>);
}

GameObject* GameObject::CreateWithTransform(const std::string& name, std::unique_ptr<Transform> t,
                                            Component::Cloner cloner) {
  Engine::Impl& m = Engine::Instance().impl();
  std::unique_ptr<GameObject> go(new GameObject());
  go->setName(name);
  // The transform does not pass through Attach, so its owner, cloner and awoken mark are set by
  // hand here.
  t->gameObject_ = go.get();
  t->isTransform_ = true;
  t->awoken_ = true;
  t->cloner_ = cloner;
  go->transform_ = t.get();
  go->components_.push_back(std::move(t));
  // A running scene builder takes precedence over the active scene, so what it creates lands in
  // its own scene.
  SceneData* target = m.building ? m.building : m.active;
  go->scene_ = target;
  GameObject* raw = go.get();
  target->objects.push_back(std::move(go));
  detail::StructureChanged();
  m.NoteCreated(raw);
  return raw;
}

GameObject::~GameObject() = default;

// Active means that this object and all its ancestors have their own flag set; the walk stops at
// the first that has not. The answer is stamped with the hierarchy version and serves until that
// changes.
bool GameObject::WalkActivity() const {
  bool active = true;
  for (const Transform* t = transform_; t && active; t = t->parent()) active = t->gameObject()->activeSelf_;
  activeInHierarchy_ = active;
  activeCheckedAt_ = detail::hierarchyVersion;
  return active;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_ || !alive()) return;
  Engine::Impl& m = Engine::Instance().impl();
  // Read before the flag changes, for comparison below. Under an inactive parent it is false and
  // stays false, so only the flag is stored and no hooks run.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  // Must precede the next activeInHierarchy(), which would otherwise return the answer cached
  // under the old version.
  detail::HierarchyChanged();
  if (awaitingBuild_) return;  // the scene's activation pass handles it
  if (wasActive && !active) m.Deactivate(this);
  if (!wasActive && activeInHierarchy()) m.Activate(this);
}

void GameObject::Attach(std::unique_ptr<Component> c, Component::Cloner cloner) {
  Engine::Impl& m = Engine::Instance().impl();
  Component* raw = c.get();
  // Set before activation, because the component's first hooks may already ask for their object.
  raw->gameObject_ = this;
  raw->cloner_ = cloner;
  components_.push_back(std::move(c));
  detail::StructureChanged();
  // On an inactive object the component is only stored; it is not activated here.
  if (!awaitingBuild_ && activeInHierarchy()) m.ActivateComponent(raw);
}

void GameObject::OnParentChanged(bool wasActive) {
  Engine::Impl& m = Engine::Instance().impl();
  Transform* p = transform_->parent();
  // A child lives in its parent's scene. The move comes before the hooks, so they already see the
  // new scene.
  if (p && p->gameObject()->scene_ != scene_) m.MoveToScene(this, p->gameObject()->scene_);
  if (awaitingBuild_) return;
  bool now = activeInHierarchy();
  if (wasActive && !now) m.Deactivate(this);
  if (!wasActive && now) m.Activate(this);
}

void GameObject::RemoveComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  // Kept in the graveyard instead of freed, since a component may be removed from within its own
  // callback and must outlive that call.
  Engine::Instance().impl().graveyard.push_back(std::move(*it));
  components_.erase(it);
  detail::StructureChanged();
}

void GameObject::DestroyNow() { Engine::Instance().impl().DestroyObjectTree(this); }

namespace {

// Calls `call` on every behaviour for which `has` is true; the list is
// copied, since a receiver may add or remove components.
template <class Has, class Call>
void Deliver(const std::vector<std::unique_ptr<Component>>& components, const std::string& method,
             bool requireReceiver, Has has, Call call) {
  bool received = false;
  std::vector<Ref<Component>> targets;
  for (auto& c : components) targets.emplace_back(c.get());
  for (auto& t : targets) {
    auto* b = dynamic_cast<Behaviour*>(t.get());
    if (b && has(*b)) {
      // Set before the call, so a receiver that throws still counts as one.
      received = true;
      SafeCall([&] { call(*b); });
    }
  }
  if (!received && requireReceiver) Debug::LogError("SendMessage " + method + " has no receiver!");
}

}  // namespace

void GameObject::SendMessage(const std::string& method, bool requireReceiver) {
  Deliver(
      components_, method, requireReceiver, [&](Behaviour& b) { return b.HasMessage(method); },
      [&](Behaviour& b) { b.CallMessage(method); });
}

void GameObject::SendTextMessage(const std::string& method, const std::string& text, bool requireReceiver) {
  Deliver(
      components_, method, requireReceiver, [&](Behaviour& b) { return b.HasTextMessage(method); },
      [&](Behaviour& b) { b.CallMessage(method, text); });
}

// True means that an active object was found, not that it has the member: a missing receiver logs
// an error and still gives true.
bool GameObject::SendMessageToObject(const std::string& objectName, const std::string& method,
                                     const std::string& text) {
  GameObject* target = Find(objectName);
  if (!target) {
    Debug::LogWarning("SendMessage: object " + objectName + " not found!");
    return false;
  }
  target->SendTextMessage(method, text, true);
  return true;
}

// Splits at the first slash: "Menu/Panel/Ok" looks for a root named "Menu" and hands "Panel/Ok" to
// its transform. Without a slash, substr takes the whole name and an object at any depth can
// match. Inactive matches are passed over and the search goes on, so a later object of the same
// name can still be found.
GameObject* GameObject::Find(const std::string& name) {
  Engine::Impl& m = Engine::Instance().impl();
  size_t slash = name.find('/');
  std::string first = name.substr(0, slash);
  for (auto& s : m.scenes)
    for (auto& o : s->objects) {
      if (!o || !o->alive() || o->name() != first) continue;
      if (slash == std::string::npos) {
        if (o->activeInHierarchy()) return o.get();
        continue;
      }
      if (o->transform()->parent()) continue;
      Transform* t = o->transform()->Find(name.substr(slash + 1));
      if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

// Inactive objects are left out. The order is that of the scenes and their object lists, which
// decides what FindWithTag returns.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (auto& s : Engine::Instance().impl().scenes)
    for (auto& o : s->objects)
      if (o && o->alive() && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

void DontDestroyOnLoad(Object* obj) {
  GameObject* go = dynamic_cast<GameObject*>(obj);
  // A component stands for its object. For null both casts give null, and the call does nothing.
  if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
  if (!go || !go->alive()) return;
  // A child belongs to its parent's scene, so it cannot be kept on its own.
  if (go->transform()->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  Engine::Impl& m = Engine::Instance().impl();
  if (go->scene() != m.keepAlive) m.MoveToScene(go, m.keepAlive);
}

}  // namespace engine

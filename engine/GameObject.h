#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/FastCast.h"
#include "engine/SceneVersions.h"
#include "engine/Transform.h"

namespace engine {

struct SceneData;

// A scene object: a name, a tag, a layer, an active flag, a transform and
// components. Created into the scene being built, else the active scene.
class GameObject final : public Object {
 public:
  static GameObject* Create(const std::string& name = "New Game Object");
  // With a transform of a derived kind (a rectangle transform for UI).
  template <class T>
  static GameObject* CreateWith(const std::string& name) {
    static_assert(std::is_base_of_v<Transform, T>);
    return CreateWithTransform(name, std::make_unique<T>(), &CloneAs<T>);
  }

  ~GameObject() override;

  Transform* transform() const { return transform_; }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const {
    return activeCheckedAt_ == detail::hierarchyVersion ? activeInHierarchy_ : WalkActivity();
  }
  void SetActive(bool active);
  SceneData* scene() const { return scene_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c), &CloneAs<T>);
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = detail::FastCast<T>(c.get()); t && c->alive()) return t;
    return nullptr;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = detail::FastCast<T>(c.get()); t && c->alive()) out.push_back(t);
    return out;
  }
  // Depth first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_->children())
      if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named member on every behaviour of this object that has one.
  void SendMessage(const std::string& method, bool requireReceiver = false);
  // The same with a text for members that take one.
  void SendTextMessage(const std::string& method, const std::string& text, bool requireReceiver = false);
  // As the platform's native side calls into the game: the named member of
  // the object with that name; false (with a warning) when there is none.
  static bool SendMessageToObject(const std::string& objectName, const std::string& method, const std::string& text);

  // An active object with this name in the loaded scenes; a path with '/'
  // descends from a root object.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

 protected:
  void DestroyNow() override;

 private:
  friend class Engine;
  friend struct TreeCopier;
  friend class Transform;
  friend class Component;
  GameObject() = default;
  static GameObject* CreateWithTransform(const std::string& name, std::unique_ptr<Transform> t,
                                         Component::Cloner cloner);

  template <class T>
  static std::unique_ptr<Component> CloneAs(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
      return std::make_unique<T>(static_cast<const T&>(c));
    } else {
      return nullptr;
    }
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = detail::FastCast<T>(c.get()); t && c->alive()) out.push_back(t);
    for (Transform* ch : transform_->children()) ch->gameObject()->CollectInChildren(out, includeInactive);
  }

  bool WalkActivity() const;  // walks the parents and keeps the answer until an activity change
  void Attach(std::unique_ptr<Component> c, Component::Cloner cloner);
  void OnParentChanged(bool wasActive);
  void RemoveComponent(Component* c);  // moves it to the engine's graveyard

  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  mutable bool activeInHierarchy_ = true;
  mutable uint64_t activeCheckedAt_ = 0;
  bool awaitingBuild_ = false;  // made by a running scene builder: awoken with its scene
  Transform* transform_ = nullptr;
  SceneData* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

// A copy of an object tree with its components' fields; handles inside the
// tree name the copies. The copy goes into the original's scene (or the
// parent's), is active like the original and is awoken at once.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* componentOfOriginal, Transform* parent = nullptr) {
  static_assert(std::is_base_of_v<Component, T>);
  if (!componentOfOriginal) return nullptr;
  const GameObject* go = componentOfOriginal->gameObject();
  auto originals = go->template GetComponents<T>();
  size_t index = 0;
  while (index < originals.size() && originals[index] != componentOfOriginal) ++index;
  GameObject* copy = Instantiate(go, parent);
  auto copies = copy ? copy->template GetComponents<T>() : std::vector<T*>{};
  return index < copies.size() ? copies[index] : nullptr;
}

// The first live component of a type across the loaded scenes: scenes in
// load order, objects in creation order, components in order.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// Keeps a root object (and its children) across scene loads.
void DontDestroyOnLoad(Object* obj);

}  // namespace engine

#include "engine/Find.inl"

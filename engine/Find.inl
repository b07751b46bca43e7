// Look-ups across the loaded scenes (included by GameObject.h).
#pragma once
#include <typeindex>
#include <vector>

#include "engine/Engine.h"
#include "engine/FastCast.h"

namespace engine {
namespace detail {
struct FoundComponent {
  Component* component;
  void* asKind;  // the component cast to the kind looked for
};
// Every live component of the loaded objects that `cast` takes, scenes in
// load order (the keep-alive scene first), objects in creation order,
// components in order. Kept per kind until the scenes' structure changes,
// so a look-up every frame walks no objects.
const std::vector<FoundComponent>& ComponentsOfKind(std::type_index kind, void* (*cast)(Component*));

template <class T>
const std::vector<FoundComponent>& ComponentsOfKind() {
  return ComponentsOfKind(typeid(T), [](Component* c) -> void* { return FastCast<T>(c); });
}

inline bool Findable(const FoundComponent& f, bool includeInactive) {
  GameObject* go = f.component->gameObject();
  return f.component->alive() && go->alive() && (includeInactive || go->activeInHierarchy());
}
}  // namespace detail

template <class T>
T* FindObjectOfType(bool includeInactive) {
  for (const detail::FoundComponent& f : detail::ComponentsOfKind<T>())
    if (detail::Findable(f, includeInactive)) return static_cast<T*>(f.asKind);
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (const detail::FoundComponent& f : detail::ComponentsOfKind<T>())
    if (detail::Findable(f, includeInactive)) out.push_back(static_cast<T*>(f.asKind));
  return out;
}

}  // namespace engine

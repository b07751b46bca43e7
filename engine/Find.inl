// Look-ups across the loaded scenes (included by GameObject.h).
#pragma once
#include <functional>

#include "engine/Engine.h"

namespace engine {
namespace detail {
// Scenes in load order (the keep-alive scene first), objects in creation order.
void ForEachLoadedObject(const std::function<void(GameObject*)>& f);
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  detail::ForEachLoadedObject([&](GameObject* go) {
    if (found || (!includeInactive && !go->activeInHierarchy())) return;
    found = go->GetComponent<T>();
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  detail::ForEachLoadedObject([&](GameObject* go) {
    if (!includeInactive && !go->activeInHierarchy()) return;
    for (T* t : go->GetComponents<T>()) out.push_back(t);
  });
  return out;
}

}  // namespace engine

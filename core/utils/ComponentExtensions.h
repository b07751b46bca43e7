#pragma once
#include "engine/GameObject.h"

namespace Corvane::Game::Extensions {

class ComponentExtensions {
 public:
  // The object's component of kind T, added when it has none.
  template <class T>
  static T* GetOrAdd(engine::GameObject* gameObject, bool* isNew = nullptr) {
    T* found = gameObject->GetComponent<T>();
    if (isNew) *isNew = found == nullptr;
    return found ? found : gameObject->AddComponent<T>();
  }
  template <class T>
  static T* GetOrAdd(engine::Component* component, bool* isNew = nullptr) {
    return GetOrAdd<T>(component->gameObject(), isNew);
  }
};

}  // namespace Corvane::Game::Extensions

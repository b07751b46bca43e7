#pragma once
#include "engine/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"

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

  // The point's x and y kept within the canvas rectangle's world corners; z 0.
  static engine::Vector3 Clamped(engine::Canvas* canvas, engine::Vector3 point);
  // The pointer, clamped to the canvas, projected onto the canvas rectangle
  // through the camera of the press; inPlane tells whether it hit the plane.
  static engine::Vector3 WorldPosition(const engine::PointerEventData& eventData, engine::Canvas* canvas,
                                       bool& inPlane);
  // The same point with z 0; a warning when it is not within the plane.
  static engine::Vector3 WorldPosition(const engine::PointerEventData& eventData, engine::Canvas* canvas);
};

}  // namespace Corvane::Game::Extensions

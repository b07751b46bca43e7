#pragma once
#include "engine/GameObject.h"

// Scene-event targets: copy a template into the scene, or destroy an object.
class Instantiate : public engine::Behaviour {
 public:
  void InstatiatePrefab(const engine::GameObject* prefab) { engine::Instantiate(prefab); }
  void DestroyThis(engine::GameObject* target) { engine::Object::Destroy(target); }
};

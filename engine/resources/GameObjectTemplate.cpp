/*
 * Builds an object tree with a stored builder, logs a std::exception from it and gives null, and
 * otherwise attaches the result to the parent.
 */
#include "engine/resources/GameObjectTemplate.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

GameObject* GameObjectTemplate::Instantiate(Transform* parent) const {
  GameObject* go = nullptr;
  try {
    go = builder_ ? builder_() : nullptr;
  } catch (const std::exception& e) {
    Debug::LogException(e);
    return nullptr;
  }
  if (go && parent) go->transform()->SetParent(parent, false);
  return go;
}

}  // namespace engine

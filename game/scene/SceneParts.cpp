/*
 * Creates materials, primitives and empty objects for scenes built in code. Objects are parented
 * first and then given a local position, so the numbers passed in count in the parent's space.
 */
#include "game/scene/SceneParts.h"

#include "engine/physics/Collider.h"
#include "engine/render/Primitive.h"
#include "engine/render/Renderer.h"

namespace sceneparts {

std::shared_ptr<engine::Material> MakeMaterial(engine::Color color, const std::string& shader) {
  auto m = std::make_shared<engine::Material>(shader);
  m->setColor(color);
  return m;
}

engine::GameObject* Block(engine::PrimitiveType type, const std::string& name, engine::Transform* parent,
                          engine::Vector3 position, engine::Vector3 scale,
                          std::shared_ptr<engine::Material> material, bool keepCollider) {
  engine::GameObject* go = engine::CreatePrimitive(type, name);
  if (parent) go->transform()->SetParent(parent, false);
  go->transform()->setLocalPosition(position);
  go->transform()->setLocalScale(scale);
  // With a null material the primitive keeps the one it was created with.
  if (material)
    if (auto* r = go->GetComponent<engine::Renderer>()) r->setSharedMaterial(std::move(material));
  // The collider is destroyed at once and not at a later point, so the returned object already has
  // none when the caller goes on.
  if (!keepCollider)
    if (auto* c = go->GetComponent<engine::Collider>()) engine::Object::DestroyImmediate(c);
  return go;
}

engine::GameObject* Empty(const std::string& name, engine::Transform* parent, engine::Vector3 position) {
  engine::GameObject* go = engine::GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  go->transform()->setLocalPosition(position);
  return go;
}

}  // namespace sceneparts

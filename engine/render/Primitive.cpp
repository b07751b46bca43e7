/*
 * Assembles a ready-made object from a type: mesh, renderer, material and collider. The mesh is
 * the shared built-in one, while the material is new for each object, so recolouring one primitive
 * leaves the others alone.
 */
#include "engine/render/Primitive.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

GameObject* CreatePrimitive(PrimitiveType type, const std::string& name) {
  std::shared_ptr<const Mesh> mesh = Mesh::Builtin(type);
  // An empty name means the mesh's own, such as "Cube".
  GameObject* go = GameObject::Create(name.empty() ? mesh->name : name);
  go->AddComponent<MeshFilter>()->setSharedMesh(mesh);
  go->AddComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>("Diffuse"));
  switch (type) {
    case PrimitiveType::Sphere: go->AddComponent<SphereCollider>(); break;
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder: go->AddComponent<CapsuleCollider>(); break;
    case PrimitiveType::Cube: go->AddComponent<BoxCollider>(); break;
    case PrimitiveType::Plane: go->AddComponent<PlaneCollider>(); break;
    case PrimitiveType::Quad: break;
  }
  return go;
}

}  // namespace engine

#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/render/Mesh.h"

namespace engine {

// An object with the built-in mesh, a mesh renderer with a white "Diffuse"
// material and a fitting collider: a sphere, a capsule (also for the
// cylinder), a box, an endless plane for the plane, none for the quad.
GameObject* CreatePrimitive(PrimitiveType type, const std::string& name = "");

}  // namespace engine

#pragma once
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

// Small helpers for building scene content in code.
namespace sceneparts {

std::shared_ptr<engine::Material> MakeMaterial(engine::Color color, const std::string& shader = "Diffuse");

// A primitive with its own material, placed under `parent`; `keepCollider`
// false removes the collider the primitive comes with.
engine::GameObject* Block(engine::PrimitiveType type, const std::string& name, engine::Transform* parent,
                          engine::Vector3 position, engine::Vector3 scale,
                          std::shared_ptr<engine::Material> material, bool keepCollider = true);

engine::GameObject* Empty(const std::string& name, engine::Transform* parent, engine::Vector3 position = {});

}  // namespace sceneparts
